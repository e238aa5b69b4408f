#include "mainscreen/PaaRuudunPalvelut.h"

#include <QString>

#include "mainscreen/UusiPaaRuutu.h"
#include "print/TulostusArkistoSave.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusPalvelut.h"
#include "print/errorlog.h"
#include "registry/search/hakuform.h"
#include "session/SessioPalvelut.h"
#include "vakri/reports/VakriPrint.h"

// The print engine's needs: the timetabling reports' queries, the archive,
// the preview and the register windows of the main screen.
class TPaaRuudunTulostusPalvelut final : public TVakriTulostusPalvelut {
 public:
  explicit TPaaRuudunTulostusPalvelut(const TPalvelujenAsennus& Juuri) : FJuuri(Juuri) {}

  std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                            TEsikatseluForm& Esikatselu) override {
    return LuoTulostusArkistoTallentaja(Tuloste, Esikatselu);
  }
  void AvaaKortitRekisteriin(const QString& KantaNimi, const QString& Kortit) override {
    if (TIsoPaaruutu* p = FJuuri.PaaRuutu()) p->AvaaRekisteri(nullptr, KantaNimi, QString(), Kortit.toLatin1(), 1);
  }
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    NaytaEsikatselu(Taulu);
    return true;
  }
  bool TulostaMerkitErikseen() override {
    const TIsoPaaruutu* p = FJuuri.PaaRuutu();
    return p && p->Settings().PrintSeparateChars;
  }

 private:
  const TPalvelujenAsennus& FJuuri;
};

// Each layer's implementation, then its installation: the scopes end first.
struct TPalvelujenAsennus::TToteutukset {
  explicit TToteutukset(const TPalvelujenAsennus& Juuri) : Tulostus(Juuri) {}

  TTulostettavaViestiLista Sessio;
  TPaaRuudunTulostusPalvelut Tulostus;
  // The pick-one dialogs' search button opens the search-line builder.
  THakuruutuPalvelut Hakuruutu;

  TSessioPalvelutScope SessioScope{Sessio};
  TTulostusPalvelutScope TulostusScope{Tulostus};
  TPickCodePalvelutAsennus HakuruutuAsennus{&Hakuruutu};
};

TPalvelujenAsennus::TPalvelujenAsennus() : FToteutukset(std::make_unique<TToteutukset>(*this)) {}

TPalvelujenAsennus::~TPalvelujenAsennus() = default;
