// Apprenticeship invoicers: the recipient and payer come from the cards the
// billed card links to, the price is typed or computed from the student
// card, and the billed card is a student, a workplace-instruction card or
// a procurement contract.
#pragma once

#include <QString>
#include <cstdint>

#include "registry/invoicing/LaskuCliCommon.h"
#include "registry/invoicing/YleinenLaskuttaja.h"

class TCheckBox;
class TQuorAakkostusRivi;
class TQuorEdit;
class TQuorLinkBox;
class TQuorNumEdit;

class TCustomOpsoLaskuttaja : public TYleinenLaskuttaja {
 public:
  TCustomOpsoLaskuttaja();
  ~TCustomOpsoLaskuttaja() override;

  void LueForm() override;
  void HaeEsiTiedot() override;
  void KalustaForm() override;
  void AsetaOletukset() override;
  double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  QString ErittelyTeksti() override;

  virtual void HaeSaaja() = 0;
  virtual void HaeMaksaja();
  // The billed card; setting it reads its contract reference, payer and
  // recipient and shows them in a dialog already made.
  virtual void SetKortti(int32_t Value);
  virtual void AsetaSaajaKentat();
  // The payment plan was turned on or off in the dialog: what the card's
  // defaults take from the plan is read again.
  virtual void MaksuSuunnitelmaVaihtui() {}
  int32_t Kortti() const { return FHenkilo; }

  const TLaskuHenkilo& Saaja() const { return FSaaja; }
  const TLaskuHenkilo& Maksaja() const { return FMaksaja; }
  const QString& Sopimusviite() const { return FSopimusviite; }

  TQuorNumEdit* EditBudjettiKausi() const { return FEditBudjettiKausi; }
  TQuorEdit* EditSaaja() const { return FEditSaaja; }
  TQuorEdit* EditSaajaLahi() const { return FEditSaajaLahi; }
  TQuorEdit* EditSaajaPosti() const { return FEditSaajaPosti; }
  TQuorEdit* EditMaksaja() const { return FEditMaksaja; }
  TQuorEdit* EditMaksajaLahi() const { return FEditMaksajaLahi; }
  TQuorEdit* EditMaksajaPosti() const { return FEditMaksajaPosti; }
  TQuorEdit* EditMaksajaTili() const { return FEditMaksajaTili; }
  TQuorEdit* EditMaksuKausiKK() const { return FEditMaksuKausiKK; }
  TQuorNumEdit* EditVerollinenHinta() const { return FEditVerollinenHinta; }
  TQuorAakkostusRivi* EditSaajaHaku() const { return FEditSaajaHaku; }
  TQuorAakkostusRivi* EditSaajaLahiHaku() const { return FEditSaajaLahiHaku; }
  TQuorAakkostusRivi* EditSaajaPostiHaku() const { return FEditSaajaPostiHaku; }
  TQuorAakkostusRivi* EditSaajaTiliHaku() const { return FEditSaajaTiliHaku; }
  TQuorAakkostusRivi* EditSaajaPankkiHaku() const { return FEditSaajaPankkiHaku; }
  // The line a search-line field holds ("K2&K3" until the user changes it).
  static QString HakuRivi(TQuorAakkostusRivi* Kentta);
  static void SetHakuRivi(TQuorAakkostusRivi* Kentta, const QString& Rivi);

 protected:
  // A display line evaluated by the server on the billed card.
  QString Lue(const QString& Rivi);
  // The first line's value, else the second's.
  QString Lue(const QString& Rivi, const QString& Varalla);
  bool Laskutetaan(const char* Kanta) const;
  // Where the recipient's details are read on the billed card: each a
  // display line, the second of a pair read when the first gives nothing;
  // without an account there, the bank and account of the fallback lines.
  // An empty line reads nothing.
  struct TSaajanRivit {
    QString Nimi{}, Lahiosoite{}, LahiosoiteVaralla{}, Postiosoite{}, PostiosoiteVaralla{}, Tili{}, Pankki{},
        PankkiIlmanTilia{}, TiliIlmanTilia{}, YTunnus{};
  };
  void LueSaaja(const TSaajanRivit& Rivit);
  void HakuRiviClick(TObject* Sender);
  // Empties what "Säilytä tiedot" keeps from one invoice to the next.
  void TyhjennaSailytettaessa();
  // The invoice-card fields every run writes the same way: the date, the
  // recipient and the payer's account; then the payer and the dates.
  // Tyhjatkin writes the empty texts too, so that they empty the card's.
  void KirjoitaSaaja(TMuutokset& M, bool Tyhjatkin = false);
  void KirjoitaMaksaja(TMuutokset& M, bool Tyhjatkin = false);

  TQuorNumEdit* FEditBudjettiKausi = nullptr;
  TQuorEdit* FEditSaaja = nullptr;
  TQuorEdit* FEditSaajaLahi = nullptr;
  TQuorEdit* FEditSaajaPosti = nullptr;
  TQuorEdit* FEditMaksaja = nullptr;
  TQuorEdit* FEditMaksajaLahi = nullptr;
  TQuorEdit* FEditMaksajaPosti = nullptr;
  TQuorEdit* FEditMaksajaTili = nullptr;
  TQuorEdit* FEditMaksuKausiKK = nullptr;
  TQuorNumEdit* FEditVerollinenHinta = nullptr;
  TLaskuHenkilo FMaksaja;
  TLaskuHenkilo FSaaja;
  QString FSopimusviite;
  TQuorAakkostusRivi* FEditSaajaHaku = nullptr;
  TQuorAakkostusRivi* FEditSaajaLahiHaku = nullptr;
  TQuorAakkostusRivi* FEditSaajaPostiHaku = nullptr;
  TQuorAakkostusRivi* FEditSaajaTiliHaku = nullptr;
  TQuorAakkostusRivi* FEditSaajaPankkiHaku = nullptr;
};

// One invoice for the billed card with a table of its students.
class TMultiOppOpsoLaskuttaja : public TCustomOpsoLaskuttaja {
 public:
  void LueForm() override;
  bool TarkistaTiedot() override;
  void HaeEsiTiedot() override;
  void KalustaForm() override;
  void AsetaOletukset() override;
  double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas) override;
  void TeeLaskut() override;
  // The students and their prices gathered again by the plan's mode.
  void MaksuSuunnitelmaVaihtui() override;

  TQuorEdit* EditSaajaYTunnus() const { return FEditSaajaYTunnus; }
  TQuorLinkBox* EditOppMulti() const { return FEditOppMulti; }
  TQuorNumEdit* EditVerotonHintaMulti() const { return FEditVerotonHintaMulti; }
  TQuorNumEdit* EditVerollinenHintaMulti() const { return FEditVerollinenHintaMulti; }
  // The students the table offers: those with something to bill.
  int32_t OpiskelijaLkm() const { return static_cast<int32_t>(FCardLista.size()); }

 protected:
  // The sum of a per-student price column over the rows with a student.
  double SarakkeenSumma(TQuorNumEdit* Sarake);
  // The student table from the gathered students: their untaxed prices,
  // no taxed ones.
  void TaytaOpiskelijat();

  TQuorEdit* FEditSaajaYTunnus = nullptr;
  TQuorLinkBox* FEditOppMulti = nullptr;
  TQuorNumEdit* FEditVerotonHintaMulti = nullptr;
  TQuorNumEdit* FEditVerollinenHintaMulti = nullptr;
};

class TTyossaOhjOpsoLaskuttaja : public TMultiOppOpsoLaskuttaja {
 public:
  void HaeSaaja() override;
};

class THankintaSopOpsoLaskuttaja : public TMultiOppOpsoLaskuttaja {
 public:
  void HaeSaaja() override;
};

// One invoice per selected student and due round.
class TOppHenkOpsoLaskuttaja : public TCustomOpsoLaskuttaja {
 public:
  void TeeLaskut() override;
  void HaeSaaja() override;
  void SetKortti(int32_t Value) override;
};
