#include "vakri/trays/VakriHaeTiedot.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/model/VakriBase.h"

namespace {

TVakriBaseClass* HtOlio(TObject* O) { return dynamic_cast<TVakriBaseClass*>(O); }

struct THaeNimiSarake : TInfoSarake {
  QString GetInfo(TObject* O) override { return HtOlio(O) ? HtOlio(O)->LongCaption() : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

struct THaeLyhenneSarake : TInfoSarake {
  QString GetInfo(TObject* O) override { return HtOlio(O) ? HtOlio(O)->LyhCaption() : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

// A student's class.
struct THaeLuokkaSarake : TInfoSarake {
  QString GetInfo(TObject* O) override {
    auto* r = dynamic_cast<TResurssi*>(O);
    return r && r->MainRyhma() ? r->MainRyhma()->LyhCaption() : QString();
  }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

}  // namespace

THaeTiedotCtrl::THaeTiedotCtrl(TComponent* AOwner, THaeLaji Laji) : TCustomRyhCtrl(AOwner), FLaji(Laji) {}

THaeTiedotCtrl::~THaeTiedotCtrl() = default;

void THaeTiedotCtrl::SetNakyvaLista(TSafeTList* Value) {
  FNakyvaLista = Value;
  Clear(0, false);
  for (int i = 0; Value && i < Value->Count(); ++i) AddOlio(static_cast<TObject*>(VakriOlio(Value->Items(i))));
  Invalidate();
}

void THaeTiedotCtrl::CreateNaytaSarakkeet() {
  TyhjaaSarakkeet();
  SetNimiSarake(AddSarake(new THaeNimiSarake, LocText(7, QStringLiteral("Nimi")), 200));
  AddSarake(new THaeLyhenneSarake, QStringLiteral("Lyhenne"), 80);
  if (FLaji == hlOpiskelijat) AddSarake(new THaeLuokkaSarake, QStringLiteral("Luokka"), 80);
  Invalidate();
}

int THaeTiedotCtrl::SarakkeidenLeveys() const {
  int w = 0;
  for (int i = 0; i < SarakeCount(); ++i) w += Sarake(i)->Width();
  return w;
}
