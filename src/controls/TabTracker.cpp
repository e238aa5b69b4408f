#include "controls/TabTracker.h"

#include "platform/Keys.h"

struct TTabTracker::TLinkki {
  TMessageEvent Edellinen;
  TTabTracker* Seuraaja = nullptr;
};

// The application's handler of one tracker: the earlier handler first,
// then the tracker while it lives.
struct TTabTracker::TKasittelija {
  std::shared_ptr<TLinkki> Linkki;
  void operator()(TAppMessage& Msg, bool& Handled) const {
    const std::shared_ptr<TLinkki> l = Linkki;
    if (l->Edellinen) l->Edellinen(Msg, Handled);
    if (l->Seuraaja) l->Seuraaja->EvMessage(Msg, Handled);
  }
};

TTabTracker::TTabTracker() : FLinkki(std::make_shared<TLinkki>()) {
  FLinkki->Edellinen = Application->OnMessage;
  FLinkki->Seuraaja = this;
  Application->OnMessage = TKasittelija{FLinkki};
}

TTabTracker::~TTabTracker() {
  FLinkki->Seuraaja = nullptr;
  TApplication* app = TApplication::Current();
  if (!app) return;
  // Uppermost: the earlier handler comes back. Below a later tracker the
  // link stays and passes the messages on.
  const TKasittelija* oma = app->OnMessage.target<TKasittelija>();
  if (!oma || oma->Linkki != FLinkki) return;
  // Links of trackers below that went first are passed over too, so that
  // nothing of them stays once the last one goes.
  TMessageEvent edellinen = FLinkki->Edellinen;
  while (const TKasittelija* k = edellinen.target<TKasittelija>()) {
    if (k->Linkki->Seuraaja) break;
    TMessageEvent alempi = k->Linkki->Edellinen;
    edellinen = std::move(alempi);
  }
  app->OnMessage = std::move(edellinen);
}

void TTabTracker::EvMessage(TAppMessage& Msg, bool& Handled) {
  if (Msg.Kind != TAppMessage::KeyDown && Msg.Kind != TAppMessage::KeyUp) return;
  const bool pressed = Msg.Kind == TAppMessage::KeyDown;
  if (pressed && Msg.Key == VK_TAB && FOnTabPress) FOnTabPress(this, FShiftPressed, Handled);
  if (Msg.Key == VK_SHIFT) FShiftPressed = pressed;
}
