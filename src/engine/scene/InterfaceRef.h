#pragma once
// InterfaceRef<I>: a Ref to a component seen through an interface it implements. A lower
// folder declares the interface (what it needs of the game flow); a component of a higher
// folder implements it; the lower one holds an InterfaceRef and never names the higher class.
// Reads null once the component is destroyed and is remapped by Instantiate like any Ref
// (the interface is looked up from the component on each access, so a remapped handle stays
// right).
#include <cstddef>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace rubble {

template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  template <class C>
    requires(std::is_base_of_v<Component, C> && std::is_base_of_v<I, C>)
  InterfaceRef(C* component) : component_(component) {}
  template <class C>
    requires(std::is_base_of_v<Component, C> && std::is_base_of_v<I, C>)
  InterfaceRef(const Ref<C>& component) : component_(component) {}

  I* get() const { return dynamic_cast<I*>(component_.get()); }
  I* operator->() const { return get(); }
  I& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  Component* component() const { return component_.get(); }

  // The first component of `object` that implements I (null when none does).
  static InterfaceRef Find(const GameObject& object) {
    InterfaceRef found;
    for (Component* candidate : object.GetComponents<Component>())
      if (dynamic_cast<I*>(candidate)) {
        found.component_ = candidate;
        break;
      }
    return found;
  }

 private:
  Ref<Component> component_;
};

}  // namespace rubble
