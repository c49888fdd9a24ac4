#pragma once
// Declaring an engine member under a scene name other than its own: a backing field behind an
// accessor (Toggle::isOn_ as "isOn", Transform::localPosition_ as "localPosition") or an engine
// method kept under its scene name. Game code names
// each member once (ClassBuilder::fields/field/methods) and cannot include this header (the include
// check refuses detail/ headers), so a name written beside its member cannot come back there.

#include "platform/core/Declare.h"

#include <string_view>

namespace furrow::detail {

struct Renamed {
    template <auto Member, class C>
    static ClassBuilder<C>& field(ClassBuilder<C>& c, std::string_view name,
                                  FieldFlags flags = FieldFlags::None) {
        return c.template addField<Member>(name, flags);
    }
    /// A renamed field whose owner hears `Touch(owner)` whenever the field is reached through the
    /// declaration (see ClassBuilder::addTouchingField).
    template <auto Member, auto Touch, class C>
    static ClassBuilder<C>& touchingField(ClassBuilder<C>& c, std::string_view name,
                                          FieldFlags flags = FieldFlags::None) {
        return c.template addTouchingField<Member, Touch>(name, flags);
    }
    template <auto Method, class C>
    static ClassBuilder<C>& method(ClassBuilder<C>& c, std::string_view name) {
        return c.template addMethod<Method>(name);
    }
};

} // namespace furrow::detail
