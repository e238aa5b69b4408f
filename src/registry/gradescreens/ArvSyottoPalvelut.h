// What the grading screens need of the windows above them: the small card
// view of a demonstration, on-the-job period or recognition that backs a
// study record (made, shown modally and read back by the register window's
// layer), the registry printout for chosen cards with the grade book's
// course, and the summary dialogs of one course. The main screen installs the one implementation; tests install
// theirs through TArvSyottoPalvelutScope. Without any, nothing opens.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

#include "Utils/Palvelut.h"
#include "Utils/utils.h"

class TCustomForm;
class TOpsi;

// One showing of the linked-card view. The caller fills the first group;
// the view answers in the second.
struct TLinkkiKorttiNakyma {
  QString RekNimi;
  QString Caption;
  // The card to open; -1 a new card.
  int32_t KorttiNro = -1;
  // 4 demonstration, 5 on-the-job period, 6 recognition.
  int32_t Tyyppi = 0;
  // The view keeps its delete button.
  bool SalliPoisto = false;
  TOpsi* Opsi = nullptr;
  int32_t Oppilas = 0;
  int32_t Kurssi = 0;
  // The record's course type, handed to a demonstration's view (0 none).
  int32_t SuorTyyppi = 0;
  // The register window the view is registered with and shown over.
  TCustomForm* Owner = nullptr;
  // The fields read from the view's card editor after it closed.
  TIntegerArray Luettavat;

  // The view held a card when it was made (a missing card's own prompt
  // answered otherwise leaves it without).
  bool Avattu = false;
  int ModalResult = 0;
  // The view's card after closing: 0 the card was deleted or its link dropped.
  int32_t Index = 0;
  std::map<int32_t, QByteArray> Kentat;
};

// The summaries a course can be looked at in.
enum class TKurssiYhteenveto { Arviointi, Valinta, Poissaolo, Tilasto };

class TArvSyottoPalvelut {
 public:
  virtual ~TArvSyottoPalvelut();

  // Makes the view, shows it modally when it holds a card and fills the
  // answers; by default nothing opens and the view answers "no card".
  virtual void NaytaLinkkiKortti(TLinkkiKorttiNakyma& Nakyma);
  // The grading screens' printout of register KantaNimi for Kortit (32-bit
  // little-endian card numbers) with OverrideKurssi as the course, picked
  // by the user (list printouts offered too with NaytaLuettelot) and owned
  // by Omistaja; the printout's number, 0 none.
  virtual int32_t TulostaKorteille(TCustomForm* Omistaja, const QString& KantaNimi, const QByteArray& Kortit,
                                   int32_t OverrideKurssi, bool NaytaLuettelot);
  // The summary dialog of kind Laji on its course tab for course KurssiNum
  // of curriculum OpsiNum, over the cards of register window RekRuutu;
  // shown modally. Nothing by default.
  virtual void NaytaKurssinYhteenveto(TCustomForm* RekRuutu, TKurssiYhteenveto Laji, int32_t OpsiNum,
                                      int32_t KurssiNum);
  // Registers Ikkuna as a popup window of register window Isanta while it
  // is shown (Lisaa), or removes it; nothing for another kind of window.
  virtual void RekisteroiIkkuna(TCustomForm* Isanta, TCustomForm* Ikkuna, bool Lisaa);

 protected:
  TArvSyottoPalvelut() = default;
};

// The installed services; the defaults above while none are.
TArvSyottoPalvelut& ArvSyottoPalvelut();
using TArvSyottoPalvelutScope = TPalvelutScope<TArvSyottoPalvelut>;
