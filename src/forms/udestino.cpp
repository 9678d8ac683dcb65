/*
 * Asks the user where a report goes, on which paper and in how many copies, and leaves the answers
 * in shared session variables. A caller goes through mostra_destino, which applies its preset,
 * shows the dialog modally and destroys it. Each showing clears the earlier answers and applies
 * the company's and the user's defaults, so this happens after the preset. "Ok" checks the copies
 * and the printer before it writes the answers; "Sair" writes nothing, so
 * contador_linhas_impressao stays 0. Two helpers that keep a field to digits, one for keys and one
 * for whole texts, serve other forms too.
 */
#include "forms/udestino.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/printer_output.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zx {

bool recusa_tecla_numerica(QKeyEvent* tecla) {
    const QString t = tecla->text();
    if (t.isEmpty()) {
        return false;  // arrows, function keys: not characters
    }
    const ushort c = t.at(0).unicode();
    // Codes 8, 9, 13, 27 and 7 are the control characters let through beside the digits. "5" gives
    // false and reaches the field; "a" beeps and gives true, which the caller must turn into a
    // swallowed event.
    if ((c >= '0' && c <= '9') || c == 8 || c == 9 || c == 13 || c == 27 || c == 7) {
        return false;
    }
    QApplication::beep();
    return true;
}

void mantem_somente_digitos(QLineEdit* edit) {
    // The field is also the connection's context, so the lambda that holds its pointer goes when
    // the field does.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& texto) {
        QString digitos;
        for (QChar c : texto) {
            // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to
            // 9.
            if (c.isDigit() && c.unicode() < 128) {
                digitos += c;
            }
        }
        // setText fires textChanged again: "1a2" becomes "12", and the nested call finds nothing
        // to change and stops. Without this comparison the calls would not have that end.
        if (digitos != texto) {
            edit->setText(digitos);
        }
    });
}

TfrmDestino::TfrmDestino(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmDestino"));
    setWindowTitle(QStringLiteral("Impressão de Relatórios"));
    frmDestino = this;

    gbdestino = new QGroupBox(QStringLiteral("Destino do Relatório "), this);
    gbdestino->setObjectName(QStringLiteral("gbdestino"));
    rbVideo = new QRadioButton(QStringLiteral("Vídeo"), gbdestino);
    rbVideo->setObjectName(QStringLiteral("rbVideo"));
    rbVideo->setChecked(true);
    rbImpressora = new QRadioButton(QStringLiteral("Impressora"), gbdestino);
    rbImpressora->setObjectName(QStringLiteral("rbImpressora"));
    auto* lg = new QVBoxLayout(gbdestino);
    lg->addWidget(rbVideo);
    lg->addWidget(rbImpressora);
    cbConfigurar = new QCheckBox(QStringLiteral("Configurar Impressora"), this);
    cbConfigurar->setObjectName(QStringLiteral("cbConfigurar"));
    cbdos = new QCheckBox(QStringLiteral("Impressão DOS - Fonte Draft"), this);
    cbdos->setObjectName(QStringLiteral("cbdos"));
    cbtipo_papel_impressora = new QComboBox(this);
    cbtipo_papel_impressora->setObjectName(QStringLiteral("cbtipo_papel_impressora"));
    cbtipo_papel_impressora->addItems({QStringLiteral("Carta"), QStringLiteral("Folha A4")});
    edtquantidade_copias = new QLineEdit(QStringLiteral("1"), this);
    edtquantidade_copias->setObjectName(QStringLiteral("edtquantidade_copias"));
    edtquantidade_copias->setAlignment(Qt::AlignRight);
    // Catches what arrives without a key press, such as text set by a caller's preset.
    mantem_somente_digitos(edtquantidade_copias);
    btnok = new QPushButton(QStringLiteral("Ok"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnsair = new QPushButton(QStringLiteral("Sair"), this);
    btnsair->setObjectName(QStringLiteral("btnsair"));

    auto* grade = new QGridLayout;
    grade->addWidget(gbdestino, 0, 0, 2, 1);
    grade->addWidget(cbConfigurar, 0, 1);
    grade->addWidget(cbdos, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Papel"), this), 2, 0);
    grade->addWidget(new QLabel(QStringLiteral("Nº de Cópias"), this), 2, 1);
    grade->addWidget(cbtipo_papel_impressora, 3, 0);
    grade->addWidget(edtquantidade_copias, 3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btnsair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(grade);
    l->addLayout(botoes);
    // As large as its controls ask, in any font.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnok, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
    // clicked answers the user only, not a setChecked in a caller's preset; FormShow looks at
    // cbdos itself for that case.
    connect(cbdos, &QCheckBox::clicked, this, [this] { cbdosClick(); });

    // FormCreate: the dialog's caption is the one in use, and the company and user defaults
    // are read afresh.
    titulo_tela_atual = windowTitle();
    if (dm) {
        carrega_dados_sessao();
    }
}

TfrmDestino::~TfrmDestino() {
    // A second dialog may have taken the pointer meanwhile; only the one it still names may clear
    // it.
    if (frmDestino == this) {
        frmDestino = nullptr;
    }
}

// FormShow runs after the caller's preset, so it can replace a preset destination or paper, while
// a ticked cbdos or a disabled button still counts.
void TfrmDestino::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    executa([this] { FormShow(); });
    btnok->setFocus();
}

bool TfrmDestino::eventFilter(QObject* alvo, QEvent* evento) {
    // A refused key returns true and ends here, before the field can insert it.
    if (alvo == edtquantidade_copias && evento->type() == QEvent::KeyPress &&
        recusa_tecla_numerica(static_cast<QKeyEvent*>(evento))) {
        return true;
    }
    // Leaving the field for another control of the dialog, not for another window.
    if (alvo == edtquantidade_copias && evento->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            executa([this] { edtquantidade_copiasExit(); });
        }
    }
    return ui::Janela::eventFilter(alvo, evento);
}

void TfrmDestino::edtquantidade_copiasExit() {
    // The leading zero makes an empty field read as 0, and changes no other number: "12" becomes
    // "012", still 12.
    const int copias = (QStringLiteral("0") + edtquantidade_copias->text()).toInt();
    if (maximo_copias > 0 && copias > maximo_copias) {
        // The old text goes back before the message is asked for, so a check that runs meanwhile
        // already finds an accepted number. With a maximum of 5 and "3" accepted earlier, typing 9
        // brings back "3".
        edtquantidade_copias->setText(copias_anteriores_);
        mostra_mensagem(QStringLiteral("O número máximo de cópias permitidas é de ") +
                        QString::number(maximo_copias) + QStringLiteral(" cópias."));
        return;
    }
    // Only an accepted text gets here, so the value to fall back on is within the maximum in
    // force.
    copias_anteriores_ = edtquantidade_copias->text();
    quantidade_copias = copias;
}

void TfrmDestino::FormShow() {
    // Zeroed at each showing, so a caller that finds contador_linhas_impressao at 0 afterwards
    // knows that no destination was confirmed.
    destino_impressao = 0;
    contador_linhas_impressao = 0;
    quantidade_copias = 0;
    QString papel;
    QString padrao;
    // With no open query or no row, both texts stay empty, which leads to "Folha A4" and "Vídeo"
    // below.
    if (dm && dm->qryempresa.active() && !dm->qryempresa.isEmpty()) {
        if (auto* f = dm->qryempresa.findField("TIPO_PAPEL_PADRAO_IMPRESSORA")) {
            papel = f->asString();
        }
    }
    if (dm && dm->qryusuario_sistema.active() && !dm->qryusuario_sistema.isEmpty()) {
        if (auto* f = dm->qryusuario_sistema.findField("PADRAO_IMPRESSAO")) {
            padrao = f->asString();
        }
    }
    // Text mode wins over the company's default paper, the same pairing that cbdosClick makes.
    const bool carta = cbdos->isChecked() || papel == QLatin1String("Carta");
    cbtipo_papel_impressora->setCurrentIndex(carta ? 0 : 1);
    // The user's default never ticks a choice the caller disabled: a greyed tick would send
    // the print where the caller cannot.
    QRadioButton* escolha = padrao == QLatin1String("IMPRESSORA") ? rbImpressora : rbVideo;
    if (escolha->isEnabled()) {
        escolha->setChecked(true);
    }
}

void TfrmDestino::btnokClick() {
    // "Ok" reached without leaving the copies (Enter on a preset dialog) checks them as leaving would.
    if (maximo_copias > 0 && (QStringLiteral("0") + edtquantidade_copias->text()).toInt() > maximo_copias) {
        edtquantidade_copiasExit();
        edtquantidade_copias->setFocus();
        return;
    }
    // The system's printer is where "Impressora" sends a report: with none installed the dialog
    // says so and stays for "Vídeo". Text mode and labels print to a port of their own, the
    // printer set-up may choose a file, a workstation may send its reports to a file, and a
    // print-only caller (no "Vídeo") tells of a missing printer itself.
    if (rbImpressora->isChecked() && rbVideo->isEnabled() && !cbdos->isChecked() && !cbConfigurar->isChecked() &&
        porta_etiqueta.trimmed().isEmpty() && forms::impressora_relatorios.outputFile.isEmpty() &&
        report::printerNames().isEmpty()) {
        mostra_mensagem(QStringLiteral("Nenhuma impressora instalada neste computador. Escolha \"Vídeo\" para ver o "
                                       "relatório na tela e salvá-lo em PDF."));
        rbVideo->setFocus();
        return;
    }
    // Read again from the field, since Enter can reach "Ok" before any focus change has stored the
    // number.
    quantidade_copias = (QStringLiteral("0") + edtquantidade_copias->text()).toInt();
    if (cbdos->isChecked()) {
        destino_impressao = 2;
    }
    // 1 is the screen, 2 the printer and 3 the printer with its set-up first. Text mode is told
    // apart by destino_impressao, which is 2 then and otherwise keeps the 0 from FormShow.
    if (rbVideo->isChecked()) {
        contador_linhas_impressao = 1;
    } else if (rbImpressora->isChecked()) {
        contador_linhas_impressao = cbConfigurar->isChecked() ? 3 : 2;
    }
    // The two codes describe one paper and change together; index 0 is "Carta", so the order of
    // the combo's items matters here.
    if (cbtipo_papel_impressora->currentIndex() == 0) {
        papel_relatorio_codigo = 1;
        papel_relatorio_tipo = 83;
    } else {
        papel_relatorio_codigo = 9;
        papel_relatorio_tipo = 4;
    }
    accept();
}

void TfrmDestino::cbdosClick() {
    cbtipo_papel_impressora->setCurrentIndex(cbdos->isChecked() ? 0 : 1);
}

void mostra_destino(QWidget* parent, const std::function<void(TfrmDestino&)>& preset) {
    // The dialog lives on the stack and its exec result is dropped; the answers outlast it because
    // they are kept outside it.
    TfrmDestino dialogo(parent);
    if (preset) {
        preset(dialogo);
    }
    dialogo.exec();
}

}  // namespace zx
