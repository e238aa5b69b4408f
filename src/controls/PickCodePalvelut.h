// What the pick-one dialogs and the dialogs of the grade model need of the
// registry windows above them: the search-line and sort-line builders, the
// grade model's curriculum editor and course picker, and the register and
// course-override windows that editor opens. The main screen
// installs the registry's implementation; without one nothing opens and the
// dialogs place the plain editor and picker of the controls.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class TComponent;
class TCustomForm;
class TCustomOpsi;
class TKurssiOpsiPaneeli;
class TOpsiEdit;
class TRekKortti;

class TPickCodePalvelut {
 public:
  virtual ~TPickCodePalvelut() = default;
  // The builder for a search of register KantaNimi, started from Rivi; true
  // with Rivi the accepted line.
  virtual bool RakennaHakurivi(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) = 0;
  // The sort-line builder of register KantaNimi, started from Rivi and
  // centred over Omistaja; true with Rivi the accepted line.
  virtual bool RakennaAakkostus(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) {
    (void)KantaNimi;
    (void)Rivi;
    (void)Omistaja;
    return false;
  }
  // The sort-order dialog of register KantaNimi titled Otsikko, started
  // from Rivi and centred over Omistaja: true with Rivi the accepted line.
  // Oletus: a default the user marked in it ("-" when unmarked), which
  // counts even when the dialog was cancelled; empty when not touched.
  virtual bool KysyLuettelojarjestys(const QString& KantaNimi, const QString& Otsikko, QString& Rivi,
                                     QString& Oletus, TCustomForm* Omistaja) {
    (void)Otsikko;
    Oletus.clear();
    return RakennaAakkostus(KantaNimi, Rivi, Omistaja);
  }
  // The curriculum structure editor and the course and curriculum picker
  // the dialogs place, owned by AOwner; nullptr: the plain ones.
  virtual TOpsiEdit* LuoOpsiEdit(TComponent* AOwner) {
    (void)AOwner;
    return nullptr;
  }
  virtual TKurssiOpsiPaneeli* LuoKurssiOpsiPaneeli(TComponent* AOwner) {
    (void)AOwner;
    return nullptr;
  }
  // Opens register KantaNimi in the main screen at the cards of the list
  // Kortit (card numbers as text).
  virtual void AvaaRekisteri(const QString& KantaNimi, const QString& Kortit) {
    (void)KantaNimi;
    (void)Kortit;
  }
  // The course-override window of register "Kurssit" for course Kurssi of
  // curriculum Opsi, titled Otsikko and shown modally over Omistaja. Kortti
  // goes in with the deviations so far and comes back as the window left
  // it (nullptr: they were removed). Omat: a student's own changes among
  // them, the fields the window marks; its clear button works only when
  // there are any. Without Omat every field of Kortti is marked. OpsiOrig:
  // the curriculum's own deviations, which the window counts as unchanged
  // values (so a student's value back to the course's own is a change).
  // RekIkkuna: the register window that keeps the view among its popups
  // while it is open, when Omistaja is not that window itself. The
  // window's modal result; 0 when there is no window.
  virtual int MuokkaaKurssinOverride(TCustomOpsi* Opsi, int32_t Kurssi, const QString& Otsikko,
                                     std::unique_ptr<TRekKortti>& Kortti, TRekKortti* Omat,
                                     TCustomForm* Omistaja, const QByteArray& OpsiOrig = QByteArray(),
                                     TCustomForm* RekIkkuna = nullptr) {
    (void)RekIkkuna;
    (void)Opsi;
    (void)Kurssi;
    (void)Otsikko;
    (void)Kortti;
    (void)Omat;
    (void)Omistaja;
    (void)OpsiOrig;
    return 0;
  }

 protected:
  TPickCodePalvelut() = default;
};

// The installed services, or nullptr.
TPickCodePalvelut* PickCodePalvelut();

// Installs the services for its lifetime and puts the previous ones back.
class TPickCodePalvelutAsennus {
 public:
  explicit TPickCodePalvelutAsennus(TPickCodePalvelut* Palvelut);
  ~TPickCodePalvelutAsennus();
  TPickCodePalvelutAsennus(const TPickCodePalvelutAsennus&) = delete;
  TPickCodePalvelutAsennus& operator=(const TPickCodePalvelutAsennus&) = delete;

 private:
  TPickCodePalvelut* FEdelliset;
};
