#pragma once
// The blockers of the online board, one class per kind: black caps that refuse
// taps and stay, greys that sink and leave at the bottom by themselves, hackers
// and stars that leave with a removed neighbour, and the count-down blockers
// 205 to 212 that leave after their count of hits (210 to 212 then hand a bomb,
// a rocket or an atomic cap to the next refill).
#include "board/Cap.h"

// A black cap: never selected, the tap only plays the wrong sound.
class Cap200 : public Cap {
 public:
  void selectClick() override;
};

// A grey cap: movable like a plain cap; on the bottom cell it leaves by itself, once.
class Cap201 : public Cap {
 public:
  bool isExe201 = false;
  void flipDarkGreenCap();

 protected:
  void update() override;
};

class Cap202 : public Cap200 {};

// A black star: leaves with a removed neighbour of its star colour.
class Cap203 : public Cap {
 public:
  engine::Handle<engine::Image> paintImg_;
  bool isExe201 = false;
  float detal = 0.f;
  void selectClick() override;
  void repaintSurface(CapColor newColor);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void update() override;
};

class Cap204 : public Cap201 {};

// A count-down blocker: loses a count per hit and leaves at 0.
class Cap205 : public Cap200 {
 public:
  engine::Handle<engine::Text> countTxt_;
  int count = 3;
  bool isExe201 = false;
  float detal = 0.f;
  // The start count of the kind.
  virtual int getCount() const { return 3; }
  // What happens as it leaves, 0.2 s into its flip.
  virtual void doOver() {}
  void removeCount();
  bool isCanFlip() const { return count <= 0; }
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void update() override;

 private:
  int shownCount_ = -1;
};

class Cap206 : public Cap205 {};
class Cap207 : public Cap205 {};
class Cap208 : public Cap205 {};
class Cap209 : public Cap205 {};

// Queues a bomb for the refill.
class Cap210 : public Cap205 {
 public:
  int getCount() const override { return 6; }
  void doOver() override;
};

// Queues a rocket for the refill.
class Cap211 : public Cap205 {
 public:
  int getCount() const override { return 5; }
  void doOver() override;
};

// Queues an atomic cap for the refill.
class Cap212 : public Cap205 {
 public:
  int getCount() const override { return 4; }
  void doOver() override;
};
