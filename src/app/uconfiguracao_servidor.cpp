/*
 * Runs a modal dialog for a server folder that was not found and reports the user's choice through
 * the globals confirmado, modo_off_line and diretorio_servidor, not through the dialog's result
 * code. Locating the server goes from the button to the file dialog and on to arquivoEscolhido,
 * which stores the new folder through the callback given to the constructor. Working off-line just
 * sets confirmado, and closing leaves it as it was. frmconfiguracao_servidor points to the window
 * while it is open.
 */
#include "app/uconfiguracao_servidor.h"

#include "common/mensagens.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zx {
namespace {

// The marker file that lies in the server folder.
const QString kMarcador = QStringLiteral("Servidor");

QPushButton* botao(const QString& texto, QWidget* pai, const char* nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(true);
    return b;
}

}  // namespace

Tfrmconfiguracao_servidor::Tfrmconfiguracao_servidor(std::function<void()> grava_servidor_ini,
                                                     QWidget* parent)
    : ui::Janela(parent), grava_servidor_ini_(std::move(grava_servidor_ini)) {
    setObjectName(QStringLiteral("frmconfiguracao_servidor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("A T E N Ç Ã O !!!"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    lblmensagem = new QLabel(this);
    lblmensagem->setObjectName(QStringLiteral("lblmensagem"));
    QFont negrito = lblmensagem->font();
    negrito.setBold(true);
    lblmensagem->setFont(negrito);
    lblverifique =
        new QLabel(QStringLiteral("Verifique se:\r\n\r\n   - O Servidor está Ligado;\r\n"
                                  "   - O Cabo da Rede está Conectado na Máquina;\r\n"
                                  "   - A Rede Interna está Funcionando Corretamente;\r\n"
                                  "   - A Pasta da Instalação no Servidor está Compartilhada."),
                   this);
    lblverifique->setObjectName(QStringLiteral("lblverifique"));
    lblfone_zentorix = new QLabel(this);
    lblfone_zentorix->setObjectName(QStringLiteral("lblfone_zentorix"));
    btnlocalizar_servidor =
        botao(QStringLiteral("Localizar Servidor"), this, "btnlocalizar_servidor");
    btnfechar = botao(QStringLiteral("Fechar"), this, "btnfechar");
    btntrabalhar_off_line =
        botao(QStringLiteral("Trabalhar Off-Line"), this, "btntrabalhar_off_line");

    opd = new QFileDialog(this);
    opd->setObjectName(QStringLiteral("opd"));
    opd->setOption(QFileDialog::DontUseNativeDialog);
    opd->setFileMode(QFileDialog::ExistingFile);
    // The pattern in brackets is the whole file name, without extension, so the list offers
    // folders and files called Servidor.
    opd->setNameFilter(QStringLiteral("Servidor (Servidor)"));
    opd->setDefaultSuffix(QString());
    // finished fires for Cancel as well as for a choice, so arquivoEscolhido has to look at the
    // result code.
    connect(opd, &QFileDialog::finished, this,
            [this](int r) { executa([this, r] { arquivoEscolhido(r); }); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(Image1, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblmensagem);
    textos->addWidget(lblverifique);
    textos->addWidget(lblfone_zentorix);
    topo->addLayout(textos);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnlocalizar_servidor);
    botoes->addWidget(btntrabalhar_off_line);
    botoes->addStretch();
    botoes->addWidget(btnfechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(botoes);
    // The window keeps to the layout's size hint, so it grows with a long folder path set at show
    // time.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnlocalizar_servidor, &QPushButton::clicked, this,
            [this] { executa([this] { btnlocalizar_servidorClick(); }); });
    // modo_off_line stays as the caller left it; confirmado alone lets the program go on.
    connect(btntrabalhar_off_line, &QPushButton::clicked, this, [this] {
        confirmado = true;
        close();
    });
    connect(btnfechar, &QPushButton::clicked, this, &QWidget::close);
}

Tfrmconfiguracao_servidor::~Tfrmconfiguracao_servidor() {
    if (frmconfiguracao_servidor == this) {
        frmconfiguracao_servidor = nullptr;
    }
}

void Tfrmconfiguracao_servidor::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    FormShow();
}

void Tfrmconfiguracao_servidor::FormShow() {
    lblmensagem->setText(
        QStringLiteral("ATENÇÃO:\nO Sistema não Conseguiu Detectar o Servidor no Diretório:\n") +
        diretorio_servidor);
    // Exact comparison: any other text, an empty one included, hides the button.
    btntrabalhar_off_line->setVisible(usa_impressora_fiscal == QLatin1String("Sim"));
    lblfone_zentorix->setText(QStringLiteral("Suporte Técnico: ") + fone_suporte_tecnico);
}

void Tfrmconfiguracao_servidor::btnlocalizar_servidorClick() {
    opd->setDirectory(diretorio_servidor);
    opd->selectFile(kMarcador);
    // open() returns at once; the work continues in arquivoEscolhido when the dialog ends.
    opd->open();
}

void Tfrmconfiguracao_servidor::arquivoEscolhido(int resultado) {
    const QStringList escolhidos = opd->selectedFiles();
    // An empty selection gives an empty path, for which isFile() is false, so it ends in the
    // failure branch.
    const QFileInfo arquivo(escolhidos.isEmpty() ? QString() : escolhidos.first());
    if (resultado == QDialog::Accepted && arquivo.isFile()) {
        // The folder holding the marker becomes the server folder: D:/Sistema/Servidor gives
        // D:/Sistema. It is set before the callback, which writes this global to the INI file.
        diretorio_servidor = arquivo.absolutePath();
        if (grava_servidor_ini_) {
            grava_servidor_ini_();
        }
        // Set after the callback, because the system's message window clears confirmado whenever
        // it is shown.
        confirmado = true;
        modo_off_line = false;
    } else {
        mostra_mensagem(QStringLiteral("Servidor do Sistema não Localizado. Verifique..."));
    }
    // Closes after a failure too: there is no second try in the same window.
    close();
}

void Tfrmconfiguracao_servidor::done(int resultado) {
    // Only its own pointer is cleared, so a newer window that has taken the global keeps it.
    if (frmconfiguracao_servidor == this) {
        frmconfiguracao_servidor = nullptr;
    }
    ui::Janela::done(resultado);
}

void executa_configuracao_servidor(std::function<void()> grava_servidor_ini) {
    auto* janela = new Tfrmconfiguracao_servidor(std::move(grava_servidor_ini));
    frmconfiguracao_servidor = janela;
    // With WA_DeleteOnClose set, the dialog is deleted once it closes, so janela must not be used
    // after exec().
    janela->exec();
}

}  // namespace zx
