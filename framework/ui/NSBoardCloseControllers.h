#pragma once
// The ways a button closes the board it sits in; every close goes through
// NSUIExtend::CCClose (the close sound, then gone at once).
// - NSBoardCloseController: closes the nearest board (a carrier of
//   NSMaskBehaviour) two or three levels up, else its own parent, or always
//   its parent with closeSelf_; NSBoardCloseUseForVoice also plays one of the
//   three voice lines once as music.
// - NSCloseSelfBase: closes its own object.
// - NSClickCloseParentController / NSClickCloseSelfController: close the
//   parent / the own object, adding a button when there is none.
// - NSBoardController: a marker without behaviour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class NSBoardCloseController : public engine::Component {
 public:
  bool closeSelf_ = false;
  engine::Handle<engine::Button> button_;
  // The object to close.
  engine::Handle<engine::SceneObject> parent_;

  virtual void Click();

 protected:
  void start() override;
};

class NSBoardCloseUseForVoice : public NSBoardCloseController {
 public:
  std::string sb;
  void Click() override;
};

class NSCloseSelfBase : public engine::Component {
 public:
  bool resetMain3D_ = false;
  bool closeSelf_ = false;
  engine::Handle<engine::Button> button_;
  engine::Handle<engine::SceneObject> parent_;

  virtual void RefreshData();

 protected:
  void start() override;
};

class NSBoardController : public engine::Component {};

class NSClickCloseParentController : public engine::Component {
 public:
  engine::Handle<engine::Button> backBtn_;
  void close();

 protected:
  void start() override;
};

class NSClickCloseSelfController : public engine::Component {
 public:
  engine::Handle<engine::Button> backBtn_;
  void close();

 protected:
  void start() override;
};
