/*
 * Reads, edits and saves the NFC-e security code and its id in the company's ZxNFe.ini. The window
 * loads both through le_csc_nfce, checks what was typed and hands it to grava_csc_nfce, which
 * seals the code before writing. Nothing is cached between calls, so a read sees what another
 * workstation saved. The file's path depends on the current company, which must be set first.
 */
#include "fiscal/config/csc_nfce.h"

#include "common/mensagens.h"
#include "common/segredos.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/dfe/dfe_ini.h"
#include "platform/ui/janela.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zx::fiscal {
namespace {

constexpr const char* kSecaoCsc = "NFe";

// Loads the whole file on each call. Saving relies on this too: it changes two keys of a fresh
// copy, so the other settings are written back as they were.
TMemIniFile carrega() {
    TMemIniFile ini(arquivo_configuracao_nfe().toStdString());
    ini.CarregaArquivo();
    return ini;
}

// The id as the component holds it: its number in six digits; not a number, none.
QString id_normalizado(const QString& id) {
    bool ok = false;
    const int n = id.trimmed().toInt(&ok);
    // "7" gives "000007", while "0", "-3" and "abc" give an empty id. Six is a minimum width and
    // not a limit: a longer number read from the file keeps its digits.
    return ok && n > 0 ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : QString();
}

class JanelaCscNfce : public QDialog {
public:
    explicit JanelaCscNfce(QWidget* pai) : QDialog(pai) {
        setObjectName(QStringLiteral("frmcad_csc_nfce"));
        setWindowTitle(QStringLiteral("CSC da NFC-e (Código de Segurança do Contribuinte)"));
        auto* layout = new QVBoxLayout(this);
        auto* aviso = new QLabel(
            QStringLiteral("Informe o Id do CSC e o CSC gerados no portal da SEFAZ do seu estado para a "
                           "emissão da NFC-e.\nO CSC é guardado cifrado com a chave desta instalação."),
            this);
        aviso->setWordWrap(true);
        layout->addWidget(aviso);
        auto* campos = new QFormLayout;
        id_ = new QLineEdit(this);
        id_->setObjectName(QStringLiteral("edtid_csc"));
        id_->setMaxLength(6);
        // The validator limits typing to digits but also accepts an empty field and "0", so
        // grava() still has to check the value.
        id_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), id_));
        csc_ = new QLineEdit(this);
        csc_->setObjectName(QStringLiteral("edtcsc"));
        csc_->setMaxLength(36);
        csc_->setEchoMode(QLineEdit::Password);
        campos->addRow(QStringLiteral("Id do CSC"), id_);
        campos->addRow(QStringLiteral("CSC"), csc_);
        layout->addLayout(campos);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        auto* gravar = new QPushButton(QStringLiteral("Gravar"), this);
        gravar->setObjectName(QStringLiteral("btngravar"));
        auto* sair = new QPushButton(QStringLiteral("Sair"), this);
        sair->setObjectName(QStringLiteral("btnsair"));
        botoes->addWidget(gravar);
        botoes->addWidget(sair);
        layout->addLayout(botoes);
        connect(gravar, &QPushButton::clicked, this, [this] { ui::Janela::executa([this] { grava(); }); });
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        const CscNfce atual = le_csc_nfce();
        id_->setText(atual.id);
        csc_->setText(atual.csc);
    }

private:
    // Accepts either both fields filled or both empty, the second meaning removal. One without the
    // other is refused, and the focus goes to the field to correct.
    void grava() {
        CscNfce novo{id_normalizado(id_->text()), csc_->text().trimmed()};
        // Emptiness is judged on the text as typed, not on the normalized id. A typed "0"
        // normalizes to nothing; testing that would take it, with an empty code, for a request to
        // remove the stored pair.
        const bool vazio = id_->text().trimmed().isEmpty() && novo.csc.isEmpty();
        if (!vazio && novo.id.isEmpty()) {
            mostra_mensagem(QStringLiteral("Id do CSC da NFC-e não Informado ou Inválido. Verifique..."));
            id_->setFocus();
            return;
        }
        if (!vazio && novo.csc.isEmpty()) {
            mostra_mensagem(QStringLiteral("CSC da NFC-e não Informado ou Inválido. Verifique..."));
            csc_->setFocus();
            return;
        }
        // Saved before the window closes: if writing raises an error, accept() is not reached and
        // the typed values are still there.
        grava_csc_nfce(novo);
        accept();
    }

    QLineEdit* id_;
    QLineEdit* csc_;
};

}  // namespace

QString arquivo_configuracao_nfe() {
    return pasta_documentos_nfe() + QStringLiteral("/ZxNFe.ini");
}

CscNfce le_csc_nfce() {
    const TMemIniFile ini = carrega();
    CscNfce r;
    // Normalized on reading as well, so an id typed into the file by hand as "1" reaches the
    // component as "000001".
    r.id = id_normalizado(QString::fromStdString(ini.LeTexto(kSecaoCsc, "IdCSC")));
    // A value written by hand, in clear, still reads; the next save seals it.
    r.csc = abre_segredo(QString::fromStdString(ini.LeTexto(kSecaoCsc, "CSC")), FormaAntiga::Claro).trimmed();
    return r;
}

void grava_csc_nfce(const CscNfce& csc) {
    const QString arquivo = arquivo_configuracao_nfe();
    // The company's folder may not exist yet when the code is entered before a first document is
    // issued.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    TMemIniFile ini = carrega();
    ini.GravaTexto(kSecaoCsc, "IdCSC", id_normalizado(csc.id).toStdString());
    ini.GravaTexto(kSecaoCsc, "CSC", sela_segredo(csc.csc.trimmed()).toStdString());
    ini.GravaArquivo();
}

// Blocks until the window closes. The exec() result is not needed, because grava() has already
// written the file when the user confirms.
void edita_csc_nfce(QWidget* pai) {
    JanelaCscNfce janela(pai);
    janela.exec();
}

}  // namespace zx::fiscal
