// Zone membership from the enemies' contacts.
#include "EnemyRangeZone.h"

#include <algorithm>

#include "Enemy.h"
#include "PhysicsLayers.h"
#include "platform/BoxTrigger2D.h"
#include "platform/GameObject.h"

// Keeps the enemies inside an attack zone listed in order of entry, from trigger contacts, and
// lights or clears their glow as they come and go. Enter and exit share the same layer, component
// and destroyed checks. Contains compares object addresses, which lets both tell a repeated
// contact from a real change.
bool EnemyRangeZone::Contains(const Enemy* e) const {
    return std::any_of(enemiesInZone.begin(), enemiesInZone.end(), [e](const engine::Ref<Enemy>& r) { return r.get() == e; });
}

void EnemyRangeZone::OnTriggerEnter2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer != PhysicsLayers::kEnemy) return;
    Enemy* e = other.gameObject().GetComponent<Enemy>();
    if (!e || e->destroyed || Contains(e)) return;
    // Appending keeps the entry order; a repeated contact of a listed enemy has already returned
    // above.
    enemiesInZone.emplace_back(e);
    if (e->triggerGlow) e->triggerGlow->SetActive(true);
}

void EnemyRangeZone::OnTriggerExit2D(engine::BoxTrigger2D& other) {
    if (other.gameObject().layer != PhysicsLayers::kEnemy) return;
    Enemy* e = other.gameObject().GetComponent<Enemy>();
    // A destroyed enemy stays listed: the hero's strike removes it itself.
    if (!e || e->destroyed || !Contains(e)) return;
    std::erase_if(enemiesInZone, [e](const engine::Ref<Enemy>& r) { return r.get() == e; });
    if (e->triggerGlow) e->triggerGlow->SetActive(false);
}
