// Registers the physics component types so level data can name them.
#pragma once

namespace rd {

// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, WheelCollider.
void registerPhysicsTypes();

}  // namespace rd
