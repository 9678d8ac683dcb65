/*
 * Turns each message request of the program into a modal window and returns the user's yes or no.
 * DriverJanela creates a window per request, fills the label for its kind, has
 * configura_tipo_mensagem choose one of three stacked panels, and runs it. The answer travels in
 * the global confirmado: showing the window clears it, a Yes button sets it, and every other way
 * out leaves it false. Texts must be in place before the layout, and title, focus and timeout
 * overrides must follow it or at least precede exec().
 */
#include "app/uconfirmacao_exclusao.h"

#include "common/uglobal.h"
#include "platform/ui/message_driver.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace zx {
namespace {

constexpr int kLargura = 500;
constexpr int kLarguraTexto = 490;

QFont tahoma(int pixels, bool negrito) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

QLabel* rotulo_exclusao(QWidget* pai, const char* nome, const QString& texto, int pixels,
                        bool negrito, const QColor& cor) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setFont(tahoma(pixels, negrito));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    QPalette p = l->palette();
    // QLabel draws its text in the WindowText colour, so this role sets the text colour.
    p.setColor(QPalette::WindowText, cor);
    l->setPalette(p);
    return l;
}

QPushButton* botao_exclusao(QWidget* pai, const char* nome, const QString& texto,
                            QStyle::StandardPixmap figura) {
    auto* b = new QPushButton(pai->style()->standardIcon(figura), texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setFont(tahoma(13, false));
    b->resize(81, 33);
    b->setAutoDefault(true);
    return b;
}

// Lines of the system's texts are separated by a carriage return.
QString quebrasDeLinha(QString texto) {
    // The pair is replaced first; the other way round, "\r\n" would become two line breaks. So
    // "a\r\nb\rc" ends as three lines: a, b and c.
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

class DriverJanela : public ui::MessageDriver {
public:
    bool present(const ui::MessageRequest& r) override {
        auto* janela = new Tfrmconfirmacao_exclusao(QApplication::activeWindow());
        frmconfirmacao_exclusao = janela;
        // A copy, because unknown kinds are turned into "Atenção" below while the request stays
        // constant.
        QString tipo = r.kind;
        if (tipo == QStringLiteral("Exclusão")) {
            janela->lblmensagem_01->setText(quebrasDeLinha(r.line1));
            janela->lblmensagem_02->setText(quebrasDeLinha(r.line2));
        } else if (tipo == QStringLiteral("Confirmação")) {
            janela->lblmensagem_confirmacao->setText(quebrasDeLinha(r.text));
        } else {
            // Database errors come as plain messages with the warning picture.
            if (tipo != QStringLiteral("Atenção Exclusão")) {
                tipo = QStringLiteral("Atenção");
            }
            janela->lblmensagem_atencao->setText(quebrasDeLinha(r.text));
        }
        janela->configura_tipo_mensagem(tipo);
        // Comes after configura_tipo_mensagem, which sets a standard title and would overwrite
        // this one.
        if (!r.caption.isEmpty()) {
            janela->setWindowTitle(r.caption);
        }
        // Also has to follow the layout, which gives the focus to Yes. Deletions need no such
        // case, since they start on No anyway.
        if (r.defaultNo && tipo == QStringLiteral("Confirmação")) {
            janela->botao_foco = janela->btnnao_confirmacao;
        }
        janela->segundos = r.seconds;
        janela->exec();
        // Read from the global because the window is already deleted here. An OK message returns
        // false, as its button does not set confirmado.
        return confirmado;
    }
};

}  // namespace

Tfrmconfirmacao_exclusao::Tfrmconfirmacao_exclusao(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmconfirmacao_exclusao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Confirmação da Exclusão"));
    // A provisional height; configura_tipo_mensagem replaces it for each kind it knows.
    setFixedSize(kLargura, 96);

    const QColor vermelho(Qt::red);
    pnexclusao = new QWidget(this);
    pnexclusao->setObjectName(QStringLiteral("pnexclusao"));
    Image1 = new QLabel(pnexclusao);
    Image1->setObjectName(QStringLiteral("Image1"));
    lblmensagem_01 =
        rotulo_exclusao(pnexclusao, "lblmensagem_01", QStringLiteral("Desejas Realmente Excluir"),
                        13, true, vermelho);
    lblmensagem_02 =
        rotulo_exclusao(pnexclusao, "lblmensagem_02", QStringLiteral("Nome"), 11, true, vermelho);
    // Deletion texts stay on one line each, because this panel has a fixed height and does not
    // grow with its text as the other two do.
    lblmensagem_01->setWordWrap(false);
    lblmensagem_02->setWordWrap(false);
    lblmensagem_01->setGeometry(5, 8, kLarguraTexto, 18);
    lblmensagem_02->setGeometry(5, 30, kLarguraTexto, 16);
    Animate1 = new QLabel(pnexclusao);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->setAlignment(Qt::AlignCenter);
    Animate1->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(40, 40));
    Animate1->setGeometry((kLargura - 261) / 2, 52, 261, 48);
    btnsim_exclusao = botao_exclusao(pnexclusao, "btnsim_exclusao", QStringLiteral("Sim"),
                                     QStyle::SP_DialogYesButton);
    btnnao_exclusao = botao_exclusao(pnexclusao, "btnnao_exclusao", QStringLiteral("Não"),
                                     QStyle::SP_DialogNoButton);
    btnsim_exclusao->move(kLargura / 2 - 86, 115);
    btnnao_exclusao->move(kLargura / 2 + 5, 115);
    pnexclusao->setGeometry(0, 0, kLargura, 161);

    pnconfirmacao = new QWidget(this);
    pnconfirmacao->setObjectName(QStringLiteral("pnconfirmacao"));
    Image2 = new QLabel(pnconfirmacao);
    Image2->setObjectName(QStringLiteral("Image2"));
    lblmensagem_confirmacao =
        rotulo_exclusao(pnconfirmacao, "lblmensagem_confirmacao", {}, 13, true, Qt::black);
    btnsim_confirmacao = botao_exclusao(pnconfirmacao, "btnsim_confirmacao", QStringLiteral("Sim"),
                                        QStyle::SP_DialogYesButton);
    btnnao_confirmacao = botao_exclusao(pnconfirmacao, "btnnao_confirmacao", QStringLiteral("Não"),
                                        QStyle::SP_DialogNoButton);

    pnatencao = new QWidget(this);
    pnatencao->setObjectName(QStringLiteral("pnatencao"));
    imgatencao = new QLabel(pnatencao);
    imgatencao->setObjectName(QStringLiteral("imgatencao"));
    lblmensagem_atencao =
        rotulo_exclusao(pnatencao, "lblmensagem_atencao", {}, 13, true, Qt::black);
    btnok_atencao_sucesso = botao_exclusao(pnatencao, "btnok_atencao_sucesso", QStringLiteral("Ok"),
                                           QStyle::SP_DialogApplyButton);
    btnok_atencao_atencao = botao_exclusao(pnatencao, "btnok_atencao_atencao", QStringLiteral("Ok"),
                                           QStyle::SP_MessageBoxWarning);

    // An explicit hide() keeps a child hidden when its window is shown, so just the panel chosen
    // later appears.
    for (QWidget* p : {pnexclusao, pnconfirmacao, pnatencao}) {
        p->hide();
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &Tfrmconfirmacao_exclusao::Timer1Timer);

    // confirmado is set here and not derived from the result code, since present() returns the
    // global.
    auto sim = [this] {
        confirmado = true;
        accept();
    };
    connect(btnsim_exclusao, &QPushButton::clicked, this, sim);
    connect(btnsim_confirmacao, &QPushButton::clicked, this, sim);
    for (QPushButton* b :
         {btnnao_exclusao, btnnao_confirmacao, btnok_atencao_sucesso, btnok_atencao_atencao}) {
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Up and Down go from button to button.
    defineTecla(Qt::Key_Up, [this] { focusPreviousChild(); });
    defineTecla(Qt::Key_Down, [this] { focusNextChild(); });
}

Tfrmconfirmacao_exclusao::~Tfrmconfirmacao_exclusao() {
    if (frmconfirmacao_exclusao == this) {
        frmconfirmacao_exclusao = nullptr;
    }
}

// Sizes the window to the wrapped text and centres the row of buttons below it. The text starts at
// 15 and the buttons at altura - 70, which is 10 pixels under the text: a text 40 high gives a
// window of 135 with buttons at 65.
void Tfrmconfirmacao_exclusao::posicionaPainel(QWidget* painel, QLabel* mensagem,
                                               const QList<QPushButton*>& botoes) {
    mensagem->setFixedWidth(kLarguraTexto);
    const int alturaTexto = mensagem->heightForWidth(kLarguraTexto);
    mensagem->setGeometry(5, 15, kLarguraTexto, alturaTexto);
    const int altura = alturaTexto + 95;
    setFixedSize(kLargura, altura);
    painel->setGeometry(0, 0, kLargura, altura);
    // Each button is 81 wide plus a gap of 5, and the last gap is taken off. Two buttons span 167
    // and start at 166 and 252; a single one starts at 209.
    int x = (kLargura - (static_cast<int>(botoes.size()) * 86 - 5)) / 2;
    for (QPushButton* b : botoes) {
        b->move(x, altura - 70);
        x += 86;
    }
    painel->show();
}

void Tfrmconfirmacao_exclusao::configura_tipo_mensagem(const QString& tipo) {
    // Hides the panel of an earlier layout as well. A type not handled below leaves all three
    // hidden and botao_foco unchanged.
    for (QWidget* p : {pnexclusao, pnconfirmacao, pnatencao}) {
        p->hide();
    }
    if (tipo == QStringLiteral("Exclusão")) {
        pnexclusao->move(0, 0);
        pnexclusao->show();
        setWindowTitle(QStringLiteral("Confirmação para Exclusão!"));
        setFixedSize(kLargura, 161);
        // No gets the focus, so pressing Enter straight away does not delete.
        botao_foco = btnnao_exclusao;
    } else if (tipo == QStringLiteral("Confirmação")) {
        posicionaPainel(pnconfirmacao, lblmensagem_confirmacao,
                        {btnsim_confirmacao, btnnao_confirmacao});
        setWindowTitle(QStringLiteral("Confirmação!"));
        botao_foco = btnsim_confirmacao;
    } else if (tipo == QStringLiteral("Atenção") || tipo == QStringLiteral("Atenção Exclusão")) {
        setWindowTitle(QStringLiteral("Atenção!"));
        // The picture depends on the wording: the lower-case text is searched for word stems, so
        // "Nota Autorizada" matches "autoriz" and gets the success button, while a text with none
        // of the stems gets the warning one. Rewording a message can therefore change its picture.
        const QString texto = lblmensagem_atencao->text().toLower();
        const bool sucesso = texto.contains(QLatin1String("sucess")) ||
                             texto.contains(QStringLiteral("concluíd")) ||
                             texto.contains(QLatin1String("autoriz"));
        QPushButton* mostra = sucesso ? btnok_atencao_sucesso : btnok_atencao_atencao;
        QPushButton* esconde = sucesso ? btnok_atencao_atencao : btnok_atencao_sucesso;
        posicionaPainel(pnatencao, lblmensagem_atencao, {mostra});
        // posicionaPainel places just the button it is given, so the other must be hidden or it
        // would appear in the panel too. The shown one may have been hidden by an earlier layout.
        esconde->hide();
        mostra->show();
        botao_foco = mostra;
    }
}

void Tfrmconfirmacao_exclusao::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    // segundos is read here, so it must be set before the window is shown.
    segundos_restantes = segundos;
    Timer1->start(1000);
    // Drops any earlier answer. A caller that needs its own confirmado must save it before showing
    // a message, since even a plain OK message clears it.
    confirmado = false;
    if (botao_foco) {
        botao_foco->setFocus();
        // Focus and default go together, so Enter presses this button. The pointer is null when no
        // layout has been chosen.
        botao_foco->setDefault(true);
    }
}

// Ticks once a second even without a timeout and then does nothing. With segundos = 3 the counter
// goes 2, 1, 0 and the window closes on the third tick.
void Tfrmconfirmacao_exclusao::Timer1Timer() {
    if (segundos <= 0) {
        return;
    }
    if (segundos_restantes > 0) {
        --segundos_restantes;
    }
    if (segundos_restantes == 0) {
        // Closing sets no answer, so a question that runs out of time counts as No.
        close();
    }
}

// Accepting, rejecting and closing all end here, so the countdown stops and opcao_impressao is
// emptied whichever way the window goes. A choice kept in that global does not outlast a message.
void Tfrmconfirmacao_exclusao::done(int resultado) {
    Timer1->stop();
    opcao_impressao.clear();
    if (frmconfirmacao_exclusao == this) {
        frmconfirmacao_exclusao = nullptr;
    }
    ui::Janela::done(resultado);
}

void instala_janela_mensagens() {
    // The driver is handed over and keeps no state of its own; each request gets a fresh window.
    ui::setMessageDriver(std::make_unique<DriverJanela>());
}

}  // namespace zx
