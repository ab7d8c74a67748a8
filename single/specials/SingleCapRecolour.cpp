/*
 * Swaps a neighbour for a cap of another colour on behalf of the alien and the paint, and passes a
 * new colour on to paints and bombs. replaceNeighbour puts the new cap in place at once but delays
 * the clean-up: the old cap is only switched off, an effect covers the cell, and a timed action
 * later removes both and sets up the new cap's bonus. Which neighbours qualify is the callers'
 * decision, as the type of the old cap is not tested here. The template registered at the end
 * supplies the alien's effect.
 */
#include "single/specials/SingleCapRecolour.h"

#include <memory>
#include <string>

#include "app/GameManager.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCap304.h"
#include "single/specials/SingleCap305.h"

namespace singlerecolour {

namespace {
// Opens the colour effect over `at` (a local position of the caps layer), started at once.
engine::SceneObject* openEffect(ColourEffect effect, CapColor colour, engine::Vector3 at) {
  SingleGameManager* gm = SingleGameManager::current();
  engine::Component* opened = nullptr;
  // The colour matters only to the smoke; the alien's flicker ignores it. An effect other than
  // AlienRandomColor gets the smoke.
  if (effect == ColourEffect::AlienRandomColor) {
    if (auto* flicker = openBoardTemplate<SingleCapAlienRandomColor>("SingleCapAlienRandomColor", gm->capsLayer())) {
      flicker->initRandom();
      flicker->startAnimation();
      opened = flicker;
    }
  } else if (auto* smoke = openBoardTemplate<CapPaintSmoke>("CapPaintSmoke", gm->capsLayer())) {
    smoke->setSmokeColor(GameManager::rgbColorByCapColor(static_cast<int>(colour)));
    smoke->startAnimation();
    opened = smoke;
  }
  // A missing effect does not stop the replacement: the caller keeps an empty handle and skips
  // that part of the clean-up.
  if (!opened) return nullptr;
  opened->transform().setLocalPosition(at);
  return &opened->object();
}
}  // namespace

SingleCap* replaceNeighbour(SingleCap* special, SingleCap* old, CapColor colour, ColourEffect effect) {
  if (!special || !old) return nullptr;
  // Only a plain colour gives a plain cap (a paint read from a damaged record may carry another).
  if (static_cast<int>(colour) < 100 || static_cast<int>(colour) > 106) {
    engine::Log::error("SingleCap: no plain colour {} to replace the cap at {} with", static_cast<int>(colour),
                       old->pos.ToPosKey());
    return nullptr;
  }
  // Taken before the call that replaces the old cap, so that nothing the call does to the old cap
  // can change the spot.
  const engine::Vector3 where = old->transform().localPosition();
  SingleCap* next = old->changeColorAndReturnNewCap(colour);
  // Leaving here keeps the old cap active and opens no effect, because both steps come only after
  // the new cap exists.
  if (!next) return nullptr;
  // The new cap stands where the old one stood (a cap at rest stands on its cell).
  next->transform().setLocalPosition(where);
  engine::Handle<engine::SceneObject> effectObj(openEffect(effect, colour, where));
  // Hidden now, destroyed later: the old cap's object lives on until the timed step below.
  old->object().setActive(false);
  engine::Handle<engine::SceneObject> oldObj(&old->object());
  engine::Handle<SingleCap> nextH(next);
  // The clean-up runs on the special's transform, so the special has to outlast the effect. Both
  // callers see to that by handing over 0.5 s after the effect's time. Each replaced neighbour
  // adds its own action, so up to six of them run side by side on one special.
  TransformExtend::runActions(&special->transform(), {std::make_shared<NSDelayTime>(effectSeconds(effect)),
                                                      std::make_shared<NSCallFunc>([oldObj, nextH, effectObj] {
                                                        if (engine::SceneObject* o = oldObj.get())
                                                          engine::SceneObject::destroy(o);
                                                        // The bonus is set up only now, when the effect is
                                                        // over, and only if the new cap still exists.
                                                        if (SingleCap* n = nextH.get()) n->setupBonus();
                                                        if (engine::SceneObject* e = effectObj.get()) {
                                                          // Switched off first, so the effect disappears at
                                                          // this moment, whenever its object is really
                                                          // destroyed.
                                                          e->setActive(false);
                                                          engine::SceneObject::destroy(e);
                                                        }
                                                      })});
  return next;
}

// These two types are the ones that can take a colour; a further special that should be repainted
// has to be added here and needs a repaintSurface of its own.
bool repaintSurface(SingleCap* cap, CapColor newColor) {
  return specialcap::repaintAs<SingleCap304, SingleCap305>(cap, newColor);
}

}  // namespace singlerecolour

ENGINE_REGISTER_COMPONENT(SingleCapAlienRandomColor);

// The name given here must stay the same as the one openEffect asks for, or the alien's
// replacements would appear without their effect.
static engine::TemplateRegistration singleAlienColourTemplate(
    Cap::templatePath("SingleCapAlienRandomColor"), [](engine::Transform* parent) {
      auto* root = engine::SceneObject::create("SingleCapAlienRandomColor", parent);
      root->useTransform<engine::RectTransform>().setSizeDelta({80.f, 80.f});
      auto* c = root->addComponent<SingleCapAlienRandomColor>();
      c->CapImg_ = Cap::addPartImage(root, "CapImg", {76.f, 76.f}, "", true);
      c->sprites = Cap::sheetFor("AlienColors", 7);
      return root;
    });
