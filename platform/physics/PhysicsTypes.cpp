// The physics component types in the type registry.
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace rd {

void registerPhysicsTypes(TypeRegistry& registry) {
  for (const TypeInfo* t :
       {&Rigidbody::staticType(), &BoxCollider::staticType(), &SphereCollider::staticType(),
        &CapsuleCollider::staticType(), &MeshCollider::staticType(), &WheelCollider::staticType()})
    registry.add(*t);
}

}  // namespace rd
