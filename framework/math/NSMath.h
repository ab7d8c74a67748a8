#pragma once
// Small numeric helpers of the framework: random draws, the time texts shown by
// round timers and debug read-outs, clamping, distance to a segment, and the
// Lambert W function (in the nested Advanced class).
#include <string>
#include <utility>

#include "engine/core/Vector3.h"

class NSMath {
 public:
  // |y| of the physics engine's gravity.
  static float g();

  // Draws from the engine's shared random stream.
  // Integer from A (included) to B (excluded).
  static int RandaomA_B(int A, int B);
  // Float from A to B, both included.
  static float RandaomA_B(float A, float B);
  // 1 to 100.
  static int Randaom1_101();
  // 0.01 to 1 in steps of 0.01.
  static float Randaom100Percent();
  // 1 or -1, even odds.
  static float RandaomMinus1_1();
  static bool RandaomTrueFalse();
  static bool isHeadShootSkill();

  // v turned about the up axis by `angle` degrees.
  static engine::Vector3 RotateYByCW(engine::Vector3 v, float angle);

  // "mm:ss" of whole seconds (minutes are not wrapped into hours).
  static std::string TimeSecondToMMSS(float time);
  // "hh:mm:ss" of the time within its day.
  static std::string TimeSecondToHHMMSS(float time);
  // "hh:mm:ss", or "<days>天 hh:mm:ss" from one day on.
  static std::string TimeSecondToDDHHMMSS(float time);
  static std::string TimeMillisecondToMMSS(int mtime);
  // "ss.hh" below a minute, else "mm:ss.hh" (hundredths).
  static std::string TimeSecondToMMSSNew(float time);

  // Lowered to max first, then raised to min: min wins when min > max.
  static float ClampRang(float v, float min, float max);

  static float DistanceFromSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b);
  // True when the nearest point lies strictly between a and b.
  static bool DistanceFromSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b, float& distance);

  class Advanced {
   public:
    static constexpr double EI = 0.36787944117144233;  // 1/e

    class Global {
     public:
      static constexpr int SeriesMax = 250;
      static constexpr double SqrtMax = 1.3407807929942597e154;
      static constexpr double Accuracy = 1.7763568394002505e-15;
      static constexpr double TwoPI = 6.283185307179586;
      static constexpr double HalfPI = 1.5707963267948966;
      static constexpr double SqrtTwo = 1.4142135623730951;
      static constexpr double SqrtThree = 1.7320508075688772;
      static constexpr double SqrtPI = 1.7724538509055159;
      static constexpr double SqrtTwoPI = 2.5066282746310002;
      static constexpr double SqrtHalfPI = 1.2533141373155001;
      static constexpr double LogTwo = 0.6931471805599453;

      template <typename T>
      static void Swap(T& a, T& b) {
        std::swap(a, b);
      }
    };

    // Principal branch W0: the w with w·e^w = x. Throws std::out_of_range below -1/e
    // and std::runtime_error("NonconvergenceException") when the refinement never settles.
    static double LambertW(double x);
    // Start values of the refinement near -1/e, near 0 and for large x.
    static double Lambert_SeriesSmall(double x);
    static double Lambert_SeriesZero(double x);
    static double Lambert_SeriesLarge(double x);
    static double Lambert_Halley(double x, double w0);
  };
};
