#pragma once
// The main window's last two tools: the Decree 1173 ICMS tax-code correction of the company's
// products and the remote-support launcher.

#include "platform/ui/janela.h"

#include <QString>

#include <functional>

class QPushButton;

namespace zx {

// Takes the products of the decree's NCM families out of tax substitution: ICMS tax code "000"
// and rate 17, one product at a time, after the notice and a confirmation.
void mnaltera_produtos_decreto1173Click();

// Opens a web address with the desktop's browser; tests put a recorder in its place.
inline std::function<bool(const QString& endereco)> abridor_pagina_suporte;
// The pause between the copy and the start of the client (ms); tests put a recorder in its place.
inline std::function<void(int ms)> espera_suporte_online;

// The support page: the security settings' [Suporte] Endereco, else the maker's page.
QString endereco_pagina_suporte();

// Copies the remote-support programs from the server's update folder and starts the support
// client when its signature file beside it is the vendor's, or opens the support page.
class Tfrmsuporte_online : public ui::Janela {
    Q_OBJECT

public:
    explicit Tfrmsuporte_online(QWidget* parent = nullptr);

    void btnCopiarClick();
    void btnSuporteClick();

private:
    QPushButton* btnCopiar_;
    QPushButton* btnSuporte_;
};

// What the menu entry and the favourites panel's button run: copy, a pause, then the client.
void mnacessa_suporte_onlineClick();

}  // namespace zx
