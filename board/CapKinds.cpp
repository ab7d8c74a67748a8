/*
 * Registers every piece kind during static initialisation, both as a component class and as a
 * template, under "Cap" and its number. The pair allows a piece to be opened from its number
 * alone.
 */
#include "board/CapKinds.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"

// Each kind registers its class by name and its board template under the same name.
#define BOARD_CAP_REGISTER(Number)                           \
  ENGINE_REGISTER_COMPONENT(Cap##Number);                    \
  static ::engine::TemplateRegistration capTemplate##Number( \
      Cap::templatePath("Cap" #Number),                      \
      [](::engine::Transform* parent) { return Cap::buildTemplate("Cap" #Number, parent); })

// For 100 the macro registers class Cap100 and a builder that calls Cap::buildTemplate("Cap100",
// parent).
BOARD_CAP_REGISTER(100);
BOARD_CAP_REGISTER(101);
BOARD_CAP_REGISTER(102);
BOARD_CAP_REGISTER(103);
BOARD_CAP_REGISTER(104);
BOARD_CAP_REGISTER(105);
BOARD_CAP_REGISTER(106);
BOARD_CAP_REGISTER(107);
BOARD_CAP_REGISTER(108);
BOARD_CAP_REGISTER(109);
BOARD_CAP_REGISTER(110);
BOARD_CAP_REGISTER(111);
BOARD_CAP_REGISTER(112);
BOARD_CAP_REGISTER(113);
BOARD_CAP_REGISTER(114);
BOARD_CAP_REGISTER(115);
BOARD_CAP_REGISTER(116);
BOARD_CAP_REGISTER(117);
BOARD_CAP_REGISTER(118);
BOARD_CAP_REGISTER(200);
BOARD_CAP_REGISTER(201);
BOARD_CAP_REGISTER(202);
BOARD_CAP_REGISTER(203);
BOARD_CAP_REGISTER(204);
BOARD_CAP_REGISTER(205);
BOARD_CAP_REGISTER(206);
BOARD_CAP_REGISTER(207);
BOARD_CAP_REGISTER(208);
BOARD_CAP_REGISTER(209);
BOARD_CAP_REGISTER(210);
BOARD_CAP_REGISTER(211);
BOARD_CAP_REGISTER(212);
BOARD_CAP_REGISTER(300);
BOARD_CAP_REGISTER(301);
BOARD_CAP_REGISTER(302);
BOARD_CAP_REGISTER(303);
BOARD_CAP_REGISTER(304);
BOARD_CAP_REGISTER(305);
BOARD_CAP_REGISTER(306);

#undef BOARD_CAP_REGISTER

const int* capKindNumbers(int& count) {
  // Kept by hand in step with the registrations above: 19 colour caps, 13 blockers and 7 special
  // caps, so count becomes 39. The array is static, so the returned pointer stays valid.
  static const int kinds[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                              113, 114, 115, 116, 117, 118, 200, 201, 202, 203, 204, 205, 206,
                              207, 208, 209, 210, 211, 212, 300, 301, 302, 303, 304, 305, 306};
  count = static_cast<int>(sizeof(kinds) / sizeof(kinds[0]));
  return kinds;
}

bool hasCapClass(int kind) {
  // Both registrations must exist. Kind 119, for example, gives "Cap119", which is not registered
  // here.
  const std::string className = "Cap" + std::to_string(kind);
  return engine::TypeRegistry::shared().has(className) && engine::Templates::shared().has(Cap::templatePath(className));
}
