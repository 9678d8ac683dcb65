#pragma once
// Shown when the server folder of the INI file cannot be found: locate it again, work off-line
// on a till with a fiscal printer, or give up (the program then ends).

#include "platform/ui/janela.h"

#include <functional>

class QFileDialog;
class QLabel;
class QPushButton;

namespace zx {

class Tfrmconfiguracao_servidor : public ui::Janela {
    Q_OBJECT

public:
    // `grava_servidor_ini` stores `diretorio_servidor` in the INI file.
    explicit Tfrmconfiguracao_servidor(std::function<void()> grava_servidor_ini,
                                       QWidget* parent = nullptr);
    ~Tfrmconfiguracao_servidor() override;

    QLabel* Image1;
    QLabel* lblmensagem;
    QLabel* lblverifique;
    QLabel* lblfone_zentorix;
    QPushButton* btnlocalizar_servidor;
    QPushButton* btnfechar;
    QPushButton* btntrabalhar_off_line;
    QFileDialog* opd;

    void FormShow();
    void btnlocalizar_servidorClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void arquivoEscolhido(int resultado);

    std::function<void()> grava_servidor_ini_;
};

inline Tfrmconfiguracao_servidor* frmconfiguracao_servidor = nullptr;

// The caller has set `modo_off_line` and cleared `confirmado`; afterwards it ends the program
// unless `confirmado` is set.
void executa_configuracao_servidor(std::function<void()> grava_servidor_ini);

}  // namespace zx
