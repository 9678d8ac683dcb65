/*
 * Gives the till's dialogs their shared behaviour: the background picture, the first action on
 * showing, the filter on amount fields and the return of the payment record. The first showEvent
 * loads the picture and then runs the action registered with ao_mostrar. Keys reach eventFilter,
 * which lets the base window act first and hands the rest to filtraValor when the field was marked
 * by campo_valor. In payment dialogs, done copies the record out before the window goes away.
 */
#include "pos/dialogos/janela_frente_caixa.h"

#include "app/pos/udm_frente_caixa.h"
#include "common/mensagens.h"
#include "common/paineis_menu.h"
#include "platform/ui/formato.h"
#include "sales/botao_janela.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace zx {

JanelaFrenteCaixa::JanelaFrenteCaixa(const QString& nome_form, QWidget* parent)
    : ui::Janela(parent), aviso_tecla_recusada([] { QApplication::beep(); }) {
    setObjectName(nome_form);
    // The window is deleted once it closes, so whatever a caller needs from it must be copied out
    // by then.
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // The picture covers the whole window, so mouse events have to pass through it.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->lower();
}

JanelaFrenteCaixa::~JanelaFrenteCaixa() = default;

// The property is the mark that eventFilter looks for; a field without it accepts any key.
void JanelaFrenteCaixa::campo_valor(QLineEdit* campo) {
    campo->setProperty("campo_valor_frente_caixa", true);
    campo->installEventFilter(this);
}

QLineEdit* JanelaFrenteCaixa::campo_numero(const char* nome, bool leitura) {
    QLineEdit* campo = campo_janela(this, nome, leitura);
    campo->setAlignment(Qt::AlignRight);
    return campo;
}

std::pair<QPushButton*, QPushButton*> JanelaFrenteCaixa::cria_ok_sair(std::function<void()> ok) {
    QPushButton* btnok = botao_janela(this, "btnok", QStringLiteral("OK"), std::move(ok));
    QPushButton* btnsair =
        botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); });
    return {btnok, btnsair};
}

// `janela` must not have a layout yet, since a widget takes only one.
void monta_janela_frente_caixa(QWidget* janela, QLayout* corpo,
                               std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton* b : botoes) {
        linha->addWidget(b);
    }
    auto* raiz = new QVBoxLayout(janela);
    raiz->addLayout(corpo);
    raiz->addLayout(linha);
}

bool troca_de_controle_frente_caixa(const QEvent* evento) {
    if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::FocusOut) {
        return false;
    }
    const auto motivo = static_cast<const QFocusEvent*>(evento)->reason();
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

// Five fields from row 3 with two a row land in rows 3, 3, 4, 4 and 5, captions in columns 0 and
// 2, and the answer is 3 + (5 + 1) / 2 = 6. `por_linha` must be at least 1, as it divides.
int poe_linhas_frente_caixa(QGridLayout* grade, int linha,
                            std::initializer_list<std::pair<QString, QWidget*>> linhas,
                            int por_linha) {
    int n = 0;
    for (const auto& [rotulo, campo] : linhas) {
        const int coluna = (n % por_linha) * 2;
        grade->addWidget(new QLabel(rotulo), linha + n / por_linha, coluna);
        grade->addWidget(campo, linha + n / por_linha, coluna + 1);
        ++n;
    }
    return linha + (n + por_linha - 1) / por_linha;
}

double JanelaFrenteCaixa::le_valor(const QString& texto) {
    const QString lido = QStringLiteral("0") + texto.trimmed();
    const std::optional<double> valor = ui::leNumero(lido);
    if (!valor) {
        // The message quotes the text as typed, without the "0" put in front for reading.
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um valor válido").arg(texto).toStdString());
    }
    return *valor;
}

QString JanelaFrenteCaixa::mostra_valor(double valor) {
    return ui::formataNumero(valor, QStringLiteral(",0.00"));
}

bool JanelaFrenteCaixa::eventFilter(QObject* alvo, QEvent* evento) {
    // The window's own keys come first (the base watches the whole application).
    if (ui::Janela::eventFilter(alvo, evento)) {
        return true;
    }
    auto* campo = qobject_cast<QLineEdit*>(alvo);
    // Events of other windows arrive here too, hence the test that the field belongs to this one.
    if (campo && evento->type() == QEvent::KeyPress && campo->window() == this &&
        campo->property("campo_valor_frente_caixa").toBool()) {
        return filtraValor(campo, evento);
    }
    return false;
}

// True swallows the key and false lets the field handle it. Single keys are judged, not the
// resulting text, and a paste by Ctrl+V passes, so readers of the field must still expect text
// that is no number.
bool JanelaFrenteCaixa::filtraValor(QLineEdit* campo, QEvent* evento) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const QString texto = tecla->text();
    // Keys without text (arrows, Home, End, Delete, function keys) and shortcuts edit or move.
    if (texto.isEmpty() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete ||
        tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
        return false;
    }
    if (texto.size() == 1 && (texto.at(0).isDigit() || texto.at(0) == QLatin1Char(','))) {
        return false;
    }
    if (texto == QStringLiteral(".")) {
        // The comma is inserted by program rather than typed, so the read-only state has to be
        // checked here.
        if (!campo->isReadOnly()) {
            campo->insert(QStringLiteral(","));
        }
        return true;
    }
    // The callback may have been set empty, and calling an empty std::function throws.
    if (aviso_tecla_recusada) {
        aviso_tecla_recusada();
    }
    return true;
}

void JanelaFrenteCaixa::showEvent(QShowEvent* evento) {
    ui::Janela::showEvent(evento);
    if (!fundo_carregado_) {
        // Set before anything runs, so a further show event does not repeat the preparation.
        fundo_carregado_ = true;
        Image1->setGeometry(rect());
        Image1->lower();
        executa([this] { carrega_fundo_tela_frente_caixa(objectName(), Image1); });
        // A form that names no picture does not count as lacking one, so its action still runs
        // even when the background was asked for.
        if (preparo_ && !(pede_fundo_ && fundo_ausente())) {
            executa(preparo_);
        }
    }
}

// Must be called before the window first shows; an action registered later is not run. A second
// call replaces the first.
void JanelaFrenteCaixa::ao_mostrar(std::function<void()> preparo, bool pede_fundo) {
    preparo_ = std::move(preparo);
    pede_fundo_ = pede_fundo;
}

bool JanelaFrenteCaixa::recusa_fora_do_caixa() {
    if (dm_frente_caixa && dm_frente_caixa->Firebird.connected()) {
        return false;
    }
    mostra_mensagem(QStringLiteral("Esta Tela somente pode ser Utilizada no Frente de Caixa. Verifique..."));
    // Nothing of the till is prepared as it shows: not its background, not its first action.
    fundo_carregado_ = true;
    // Queued, so the window closes only when control is back in the event loop.
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    return true;
}

bool JanelaFrenteCaixa::fundo_ausente() const {
    return !arquivo_fundo_tela_frente_caixa(objectName()).isEmpty() && Image1->pixmap().isNull();
}

void JanelaFrenteCaixa::resizeEvent(QResizeEvent* evento) {
    ui::Janela::resizeEvent(evento);
    Image1->setGeometry(rect());
}

JanelaPagamentoFrenteCaixa::JanelaPagamentoFrenteCaixa(const QString& nome_form,
                                                       TrocaPagamento troca, QWidget* parent)
    : JanelaFrenteCaixa(nome_form, parent), troca_(std::move(troca)) {
    // The record handed in may still carry the confirmation of an earlier payment; cleared here,
    // only confirma can set it.
    troca_.confirmado = false;
}

// accept and reject both end here, so every answer takes this path. The copy comes before the base
// closes the window, and the pointer is dropped so that the record is written once. The
// destination must live until then.
void JanelaPagamentoFrenteCaixa::done(int resultado) {
    if (destino_) {
        *destino_ = troca_;
        destino_ = nullptr;
    }
    JanelaFrenteCaixa::done(resultado);
}

void JanelaPagamentoFrenteCaixa::confirma() {
    // Set before accept, because done copies the record during that call.
    troca_.confirmado = true;
    accept();
}

}  // namespace zx
