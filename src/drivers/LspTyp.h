#pragma once
// The in-memory driver record shared by every module that works with a driver.
#include <QString>

#include <cstdint>

namespace voxtrel {

// Thiele-Small and electrical parameters: 22 single-precision values, in this
// order (the order is part of stored images of the record).
struct THSTyp {
  float fms = 0;         // Hz, free-air resonance
  float Qms = 0;         // mechanical Q
  float Qes = 0;         // electrical Q
  float Qts = 0;         // total Q
  float Vas = 0;         // litre, equivalent air volume
  float Re = 0;          // ohm, voice-coil DC resistance
  float Res = 0;         // ohm, mechanical resistance seen electrically
  float Le = 0;          // mH, voice-coil inductance
  float Cms = 0;         // mm/N, compliance
  float Mms = 0;         // g, moving mass
  float Rms = 0;         // kg/s, mechanical resistance
  float Xmax = 0;        // +-mm, linear excursion
  float SD = 0;          // cm^2, effective diaphragm area
  float SPL = 0;         // dB, 1 W / 1 m
  float Nref = 0;        // %, reference efficiency
  float BL = 0;          // T*m, force factor
  float EBP = 0;         // Hz, efficiency bandwidth product
  float Power_Sinus = 0; // W, power rating
  float fmc = 0;         // Hz, resonance in the test box
  float qec = 0;         // electrical Q in the test box
  float qmc = 0;         // mechanical Q in the test box
  float volc = 0;        // litre, test box volume
  bool operator==(const THSTyp &) const = default;
};
static_assert(sizeof(THSTyp) == 22 * sizeof(float));

// Type and mounting dimensions. The dimension texts are millimetres, at most
// 10 characters, "0" when the store has no value.
struct WandlerParTyp {
  QString A;         // inner (cut-out) diameter or inner width
  QString B;         // outer diameter or outer width
  QString C;         // mounting depth
  QString D;         // outer height
  QString E;         // inner height
  QString Typ;       // driver type text, e.g. "WOOFER200"
  int32_t Form = -1; // basket shape index: 0 round, 1 rectangle, 2 other, 3 rectangle-rectangle
  bool operator==(const WandlerParTyp &) const = default;
};

// The enclosure chosen for the driver in the enclosure calculator.
struct GehaeuseTyp {
  uint8_t Typ = 0;   // 0 sealed, 1 vented, 2 passive radiator, 3 transmission line
  float Volumen = 0; // litre, net volume
  float f1 = 0;      // port diameter, height (cm) or area (cm^2)
  float f2 = 0;      // width of a rectangular port, cm
  QString Boxdaten;  // readable description of the port or radiator
  float QBox = 0;
  float Daempfung = 0;
  float QtsKorrekturR = 0;
  bool operator==(const GehaeuseTyp &) const = default;
};

// A free tag that belongs to one record object: a copy of a record starts
// with 0, and copying a record onto another keeps the target's tag.
class RecordTag {
public:
  RecordTag() = default;
  explicit RecordTag(int32_t value) : value_(value) {}
  RecordTag(const RecordTag &) {}
  RecordTag &operator=(const RecordTag &) { return *this; }
  RecordTag &operator=(int32_t value) {
    value_ = value;
    return *this;
  }
  operator int32_t() const { return value_; }

private:
  int32_t value_ = 0;
};

struct LSPtyp {
  QString Dateiname;      // file bound to the driver in a project
  QString LSPBezeichnung; // driver name, unique in the store
  QString Bemerkungstext; // free notes
  QString Kurventext;     // curve label in diagrams
  THSTyp THS;
  WandlerParTyp Wandler;
  GehaeuseTyp Gehaeuse;
  QString FWDatei; // crossover file of the driver's way
  RecordTag tag;   // never copied
};

} // namespace voxtrel
