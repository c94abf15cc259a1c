// Skeleton pose, slots, attachments, skins, world transforms and the triangles a renderer gets.
#include <gtest/gtest.h>

#include "fixtures/SkeletonFixture.h"
#include "platform/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonGeometry.h"

using namespace engine;
using namespace engine::skeleton;

namespace {
// Exercises a Skeleton built from the shared fixture data: the pose that can be changed, the skin
// and attachments it shows, and the triangles made from it. Each test gets its own data and
// skeleton, which starts in the setup pose with its attachments in place. Changes to bones are
// local until UpdateWorldTransform carries them down from parent to child, so the transform test
// calls it after each change and before reading positions. SkeletonGeometry then turns the visible
// slots into coloured vertices, in draw order.
struct SkeletonTest : ::testing::Test {
    std::shared_ptr<SkeletonData> data = skeleton_test::Fixture();
    Skeleton skeleton{data};
};
// Compares x and y only; the z of the point is ignored.
void ExpectNear(Vec3 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
}
}  // namespace

TEST_F(SkeletonTest, SetToSetupPoseRestoresBonesAttachmentsAndColours) {
    Bone* arm = skeleton.FindBone("arm");
    arm->rotation = 99;
    arm->x = -4;
    skeleton.FindSlot("arm")->color = {0, 1, 0, 1};
    ASSERT_TRUE(skeleton.SetAttachment("head", "face-ko"));
    // Resets in place: the arm pointer taken before the call is still valid and shows the restored
    // values.
    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(arm->rotation, 10);
    EXPECT_FLOAT_EQ(arm->x, 1);
    EXPECT_EQ(skeleton.FindSlot("head")->attachmentName, "face");
    EXPECT_NEAR(skeleton.FindSlot("arm")->color.a, 128 / 255.0f, 1e-6);
    // The setup tint is red, so the green set above has to be gone and not blended.
    EXPECT_FLOAT_EQ(skeleton.FindSlot("arm")->color.g, 0);
}

TEST_F(SkeletonTest, FindsSlotsAndBonesByName) {
    ASSERT_NE(skeleton.FindSlot("head"), nullptr);
    EXPECT_EQ(skeleton.FindSlot("head")->data->name, "head");
    // Indexes follow the authored order: body 0, arm 1, head 2.
    EXPECT_EQ(skeleton.FindSlotIndex("arm"), 1);
    EXPECT_EQ(skeleton.FindSlot("tail"), nullptr);
    EXPECT_EQ(skeleton.FindBone("tail"), nullptr);
}

TEST_F(SkeletonTest, SetAttachmentShowsClearsOrRefusesWithAnError) {
    Slot* head = skeleton.FindSlot("head");
    EXPECT_TRUE(skeleton.SetAttachment("head", "face-ko"));
    EXPECT_EQ(head->attachment->type, AttachmentType::rect);
    // An empty name is a valid request to show nothing and returns true, unlike an unknown name.
    EXPECT_TRUE(skeleton.SetAttachment("head", ""));
    EXPECT_EQ(head->attachment, nullptr);
    EXPECT_EQ(head->attachmentName, "");

    // Clears the log so that the messages found below can only come from the two refusals.
    Debug::Clear();
    EXPECT_FALSE(skeleton.SetAttachment("head", "mask"));
    EXPECT_TRUE(Debug::Contains("slot \"head\" has no attachment \"mask\""));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "face"));
    EXPECT_TRUE(Debug::Contains("no slot \"tail\""));
    EXPECT_EQ(head->attachmentName, "");  // unchanged by the refusals
}

TEST_F(SkeletonTest, ASkinReplacesItsAttachmentsAndFallsBackToTheDefaultSkin) {
    // Kept to show later that leaving the red skin brings back this very attachment object, not
    // just an equal one.
    const Attachment* plainBody = skeleton.FindSlot("body")->attachment;
    // Changing the skin looks up each slot's current attachment name again, so the body becomes 3
    // wide at once, without a call to SetAttachment.
    ASSERT_TRUE(skeleton.SetSkin("red"));
    EXPECT_FLOAT_EQ(skeleton.FindSlot("body")->attachment->width, 3);              // red's body
    EXPECT_EQ(skeleton.FindSlot("head")->attachment->type, AttachmentType::mesh);  // default's face
    EXPECT_TRUE(skeleton.SetAttachment("head", "face-ko"));                        // default attachments stay reachable

    Debug::Clear();
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_TRUE(Debug::Contains("no skin \"blue\""));
    // A refused skin leaves the one in use in place.
    EXPECT_EQ(skeleton.skin()->name, "red");

    // An empty name goes back to the default skin.
    ASSERT_TRUE(skeleton.SetSkin(""));
    EXPECT_EQ(skeleton.FindSlot("body")->attachment, plainBody);
    // The head keeps the face chosen while red was on; a skin change does not reset slots to their
    // setup attachments.
    EXPECT_EQ(skeleton.FindSlot("head")->attachmentName, "face-ko");
}

TEST_F(SkeletonTest, WorldTransformsComposeParentsAndTheMirroredFigure) {
    // arm at (1, 2) turned 10 degrees; hand 2 units along the arm.
    skeleton.FindBone("arm")->rotation = 90;
    // Until this runs, the hand's world transform still holds the old rotation. Turned by 90
    // degrees, its offset (2, 0) becomes (0, 2), and the arm's (1, 2) brings it to (1, 4).
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("hand")->world.Apply({}), {1, 4});
    skeleton.scaleX = -1;  // facing the other way
    skeleton.x = 5;
    // The mirror is applied before the figure's position: the arm's x of 1 becomes -1 and then 4
    // with the 5 added. The hand, also at x 1, lands at 4 as well and keeps its height.
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("arm")->world.Apply({}), {4, 2});
    ExpectNear(skeleton.FindBone("hand")->world.Apply({}), {4, 4});
}

TEST_F(SkeletonTest, GeometryGivesTrianglesInDrawOrderWithSlotTints) {
    std::vector<SkeletonVertex> v;
    SkeletonGeometry::AppendTriangles(skeleton, Affine2::Compose({10, 0, 0}, 0, {2, 2, 1}), v);
    // body rect 2 triangles, arm ellipse 22, head mesh 1.
    ASSERT_EQ(v.size(), 3u * (2 + SkeletonGeometry::kEllipseSegments - 2 + 1));
    EXPECT_EQ(v.front().color, (Color{0, 0, 1, 1}));
    // The body's two triangles take vertices 0 to 5, so 6 is the first one of the arm.
    EXPECT_NEAR(v[6].color.a, 128 / 255.0f, 1e-6);  // ellipse white x slot tint
    EXPECT_FLOAT_EQ(v[6].color.r, 1);
    ExpectNear(v.front().position, {8, -4});  // body's lower-left corner (-1, -2), scaled 2, moved 10
    // The head sits on the root at the origin, so its point (0, 1) is doubled to (0, 2) and moved
    // to (10, 2).
    ExpectNear(v.back().position, {10, 2});   // the mesh's third point (0, 1)

    // Measured in the skeleton's own space; the scale and offset passed for drawing above have no
    // part in it.
    const Rect b = SkeletonGeometry::Bounds(skeleton);
    EXPECT_FLOAT_EQ(b.x, -1);
    EXPECT_FLOAT_EQ(b.y, -2);
    // The body's top is at 2. The ellipse is centred one unit along an arm that starts at height 2
    // and is turned up by 10 degrees, so its centre alone is at about 2.17.
    EXPECT_GT(b.y + b.h, 2);  // the arm's ellipse rises above the body
}

TEST_F(SkeletonTest, TheOverlayMovesEveryDrawnColourTowardItsOwnAndSetupPosesKeepIt) {
    // The alpha is the strength of the blend, not a transparency: at 0.5 each channel goes halfway
    // to white, so 0 becomes 0.5 and 1 stays 1.
    skeleton.overlay = {1, 1, 1, 0.5f};
    skeleton.SetToSetupPose();  // the frame's animation requests must not undo a flash
    std::vector<SkeletonVertex> v;
    SkeletonGeometry::AppendTriangles(skeleton, Affine2{}, v);
    // The blue body halfway to white, its alpha as authored.
    EXPECT_EQ(v.front().color, (Color{0.5f, 0.5f, 1, 1}));
    // The arm stays as transparent as its slot tint makes it; the overlay changes colour only.
    EXPECT_NEAR(v[6].color.a, 128 / 255.0f, 1e-6);
    // Zero strength turns the overlay off even though its colour is still white.
    skeleton.overlay.a = 0;
    // AppendTriangles adds to the end of the list, so without this the front vertex would still be
    // the tinted one from before.
    v.clear();
    SkeletonGeometry::AppendTriangles(skeleton, Affine2{}, v);
    EXPECT_EQ(v.front().color, (Color{0, 0, 1, 1}));
}
