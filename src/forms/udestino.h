#pragma once
// TfrmDestino, "Impressão de Relatórios": where a print goes (screen or printer, with the
// printer set-up first), the paper, the copies and text-mode printing. The answers are left
// in the login state (destino_impressao, contador_linhas_impressao, quantidade_copias,
// papel_relatorio_codigo, papel_relatorio_tipo) for the caller to read when it closes.

#include "platform/ui/janela.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zx {

class TfrmDestino : public ui::Janela {
    Q_OBJECT

public:
    explicit TfrmDestino(QWidget* parent = nullptr);
    ~TfrmDestino() override;

    QGroupBox* gbdestino;
    QRadioButton* rbVideo;
    QRadioButton* rbImpressora;
    QCheckBox* cbConfigurar;
    QCheckBox* cbdos;
    QComboBox* cbtipo_papel_impressora;
    QLineEdit* edtquantidade_copias;
    QPushButton* btnok;
    QPushButton* btnsair;

    // Set by the caller before showing: the most copies it takes (0: no limit).
    int maximo_copias = 0;

    void FormShow();
    void btnokClick();
    void cbdosClick();
    // Leaving the copies: a number above the maximum is refused and the previous one comes back.
    void edtquantidade_copiasExit();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QString copias_anteriores_ = QStringLiteral("1");
};

inline TfrmDestino* frmDestino = nullptr;

// Creates the dialog, lets the caller preset its controls, shows it modally and frees it.
void mostra_destino(QWidget* parent = nullptr,
                    const std::function<void(TfrmDestino&)>& preset = {});

// Keys a code or number field takes: digits, Backspace, Tab, Enter, Esc and the bell; any
// other character beeps and is dropped (true when the key was dropped).
bool recusa_tecla_numerica(QKeyEvent* tecla);
// Pasted text keeps its digits only.
void mantem_somente_digitos(QLineEdit* edit);

}  // namespace zx
