#include "camera/RotationHorizontal.h"

#include "engine/core/Time.h"

namespace rubble {

void RotationHorizontal::Update() { transform().Rotate(Vector3{0, speed * Time::unscaledDeltaTime(), 0}, Space::Self); }

}  // namespace rubble
