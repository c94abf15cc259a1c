// Placeholder so the desktop library has a source until the host lands.
namespace desktop {}
