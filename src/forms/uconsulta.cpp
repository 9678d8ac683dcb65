/*
 * Asks the user for one value in a small modal window, with the type, caption, size and initial
 * text taken from globals. Each key passes through an application-level filter that refuses
 * characters the type does not allow, adds separators and sets the case of letters. OK or Enter
 * then validates the whole text, and only a valid answer is written to `texto_retorno` and closes
 * the window as accepted. The separator table also serves the function that pads masked codes to
 * their stored width.
 */
#include "forms/uconsulta.h"

#include "common/cnpj_cpf.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zx {
namespace {

// Where each field word puts its separator: the text's length before the key, and the sign.
// `total`: the whole code's length, for the codes stored with their blank positions.
struct Separador {
    const char* tipo;
    std::initializer_list<int> posicoes;
    QChar sinal;
    int total = 0;
};

// Positions count the separators already in the text. A date has 2 and 5: with "12" typed, the
// next key 0 gives "12/0", and with "12/05" the next one comes after a second slash. A `total` of
// 0 means the code is not padded.
const Separador kSeparadores[] = {
    {"ftDate", {2, 5}, QLatin1Char('/')},
    {"placa", {3}, QLatin1Char('-')},
    {"plano contas", {2, 5, 8, 11}, QLatin1Char('.'), 15},
    {"natureza operacao", {1, 5}, QLatin1Char('.')},
    {"lista servico", {2}, QLatin1Char('.'), 5},
    {"estrutura produto", {3, 7, 11, 16, 22}, QLatin1Char('.'), 29},
};

// Bell, backspace, tab, Enter and Esc as character codes. They pass for every type, since they are
// not text to be checked.
bool controle(QChar c) {
    const ushort u = c.unicode();
    return u == 7 || u == 8 || u == 9 || u == 13 || u == 27;
}

bool aceita(const QString& tipo, QChar c) {
    if (controle(c)) {
        return true;
    }
    if (tipo == QLatin1String("ftInteger") || tipo == QLatin1String("cnpj")) {
        return c.isDigit();
    }
    if (tipo == QLatin1String("ftDate")) {
        return c.isDigit() || c == QLatin1Char('/');
    }
    if (tipo == QLatin1String("preco venda")) {
        return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.');
    }
    // Types without a rule of their own take any character.
    return true;
}

}  // namespace

TfrmConsulta::TfrmConsulta(QWidget* parent) : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Zentorix Deriravu..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    lbldescricao_campo_ = new QLabel(QStringLiteral("Descrição do Campo"), this);
    lbldescricao_campo_->setObjectName(QStringLiteral("lbldescricao_campo"));
    edtprocura_ = new QLineEdit(this);
    edtprocura_->setObjectName(QStringLiteral("edtprocura"));
    edtprocura_->setFixedWidth(281);
    ui::aplicaEstiloFoco(edtprocura_);
    btnok_ = new QPushButton(QStringLiteral("&OK"), this);
    btnok_->setObjectName(QStringLiteral("btnok"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbldescricao_campo_);
    layout->addWidget(edtprocura_);
    layout->addWidget(btnok_, 0, Qt::AlignRight);
    setFixedSize(300, 86);
    connect(btnok_, &QPushButton::clicked, this, [this] { executa([this] { btnokClick(); }); });
    // Enter anywhere answers, Esc leaves without an answer.
    defineTecla(Qt::Key_Return, [this] { btnokClick(); });
    defineTecla(Qt::Key_Enter, [this] { btnokClick(); });
}

void TfrmConsulta::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // The globals are read when the window shows, not when it is built. The previous
    // `texto_retorno` becomes the initial text, with the cursor after it.
    lbldescricao_campo_->setText(titulo_campo_consulta);
    edtprocura_->setText(texto_retorno);
    edtprocura_->setFocus();
    edtprocura_->setCursorPosition(edtprocura_->text().size());
}

bool TfrmConsulta::eventFilter(QObject* alvo, QEvent* evento) {
    // Key preview sees the edit's keys first (the filter is the application's).
    if (alvo == edtprocura_ && evento->type() == QEvent::KeyPress &&
        edtprocuraKeyPress(static_cast<QKeyEvent*>(evento))) {
        return true;
    }
    if (alvo == edtprocura_ && evento->type() == QEvent::FocusIn) {
        edtprocura_->deselect();
        edtprocura_->setCursorPosition(edtprocura_->text().size());
    }
    return ui::Janela::eventFilter(alvo, evento);
}

// True means the key was dealt with here and the edit must not see it; false lets the edit handle
// it as usual.
bool TfrmConsulta::edtprocuraKeyPress(QKeyEvent* tecla) {
    QChar c;
    if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
        return false;  // moves the focus and types nothing, so no separator either
    }
    if (tecla->key() == Qt::Key_Backspace) {
        // Backspace gets its code by key, whatever text the event carries, so that it passes the
        // type check and is recognised below.
        c = QChar(8);
    } else if (!tecla->text().isEmpty()) {
        c = tecla->text().at(0);
    } else {
        return false;  // arrows and the like edit as usual
    }
    if (c.unicode() == 13 || c.unicode() == 27) {
        return false;  // the window's keys
    }
    if (!aceita(tipo_campo_consulta, c)) {
        QApplication::beep();
        return true;
    }
    for (const auto& s : kSeparadores) {
        if (tipo_campo_consulta != QLatin1String(s.tipo)) {
            continue;
        }
        // Without this, deleting in a date would stick at a separator: "12" would first become
        // "12/", and the backspace would then remove only the slash.
        if (s.sinal == QLatin1Char('/') && c.unicode() == 8) {
            break;
        }
        // The length is read once, before any separator is added, so one key adds at most one. The
        // key itself reaches the edit afterwards and lands behind the sign.
        const int n = edtprocura_->text().size();
        for (int p : s.posicoes) {
            if (p == n) {
                edtprocura_->setText(edtprocura_->text() + s.sinal);
                edtprocura_->setCursorPosition(n + 1);
            }
        }
    }
    if (c.isLetter()) {
        // Letters as the edit's case says: lower for an e-mail address (any caption asking for one),
        // else upper.
        const bool minusculas = titulo_campo_consulta.startsWith(QLatin1String("E-mail"), Qt::CaseInsensitive);
        const QString letra = minusculas ? QString(c).toLower() : ui::maiusculasCodigoPagina(QString(c));
        // The converted letter is inserted here and the key consumed; otherwise the edit would
        // type the original letter as well.
        edtprocura_->insert(letra);
        return true;
    }
    return false;
}

// Chooses the check by the number of digits: 11 for a CPF, 14 for a CNPJ. The text is rewritten
// with its mask even when the check fails, so the user corrects the formatted number.
bool TfrmConsulta::verifica_cnpj_cpf() {
    const QString d = extrai_somente_numeros(edtprocura_->text());
    // Text without digits is refused without a message; the caller just returns the focus to the
    // edit.
    if (d.isEmpty()) {
        return false;
    }
    if (d.size() == 11) {
        const bool ok = valida_cpf(d);
        if (!ok) {
            mostra_mensagem(QStringLiteral("C.P.F.  inválido.  Verifique..."));
        }
        edtprocura_->setText(formata_cpf(d));
        return ok;
    }
    if (d.size() == 14) {
        const bool ok = valida_cnpj(d);
        if (!ok) {
            mostra_mensagem(QStringLiteral("C.N.P.J.  inválido.  Verifique..."));
        }
        edtprocura_->setText(formata_cnpj(d));
        return ok;
    }
    mostra_mensagem(QStringLiteral("C.N.P.J.  ou  C.P.F.  inválido.  Verifique..."));
    return false;
}

void TfrmConsulta::btnokClick() {
    const auto para = [this] {
        edtprocura_->setFocus();
        edtprocura_->selectAll();
    };
    QString resposta = edtprocura_->text();
    if (tipo_campo_consulta == QLatin1String("cnpj")) {
        if (!verifica_cnpj_cpf()) {
            para();
            return;
        }
        // Read again because the check has just put the mask into the edit. A size limit is
        // applied to this masked text further down, so it has to count the mask's signs too.
        resposta = edtprocura_->text();
    }
    if (tipo_campo_consulta == QLatin1String("ftInteger")) {
        bool ok = false;
        const qlonglong n = resposta.trimmed().toLongLong(&ok);
        // The value must fit a signed 32-bit integer: 2147483647 passes and 2147483648 is refused.
        if (!ok || n > 2147483647LL || n < -2147483648LL) {
            mostra_mensagem(QStringLiteral("Código Inválido. Verifique..."));
            para();
            return;
        }
        // Rewriting the number normalises it, so " 007" is returned as "7".
        resposta = QString::number(n);
    } else if (tipo_campo_consulta == QLatin1String("ftDate")) {
        if (!ui::leData(resposta)) {
            mostra_mensagem(QStringLiteral("Data Inválida. Verifique..."));
            para();
            return;
        }
    } else if (tamanho_campo_consulta > 0) {
        // Integers and dates never reach this cut, and a size of 0 means no limit.
        resposta = resposta.left(tamanho_campo_consulta);
    }
    // Reached only by a valid answer; each refusal above returns earlier and leaves the global as
    // it was.
    texto_retorno = resposta;
    accept();
}

QString preenche_codigo_mascarado(const QString& tipo, const QString& texto) {
    for (const auto& s : kSeparadores) {
        if (tipo != QLatin1String(s.tipo) || s.total == 0) {
            continue;
        }
        // Each group keeps what was typed into it, left aligned, and blanks for the rest.
        const QStringList partes = texto.split(s.sinal);
        QString codigo;
        int inicio = 0;
        int grupo = 0;
        // Closes the group that ends at `fim`: cuts it to its width or fills it with blanks.
        // Groups that were not typed come out all blank. For "lista servico", "01.2" gives "01",
        // the dot and "2" plus two blanks for the last two-place group, which the width then cuts
        // to one blank.
        auto fecha = [&](int fim) {
            const QString parte = grupo < partes.size() ? partes[grupo].trimmed() : QString();
            codigo += parte.left(fim - inicio).leftJustified(fim - inicio, QLatin1Char(' '));
            ++grupo;
        };
        for (int p : s.posicoes) {
            fecha(p);
            codigo += s.sinal;
            // The next group starts after the separator, so the widths of "plano contas" are 2, 2,
            // 2, 2 and 3.
            inicio = p + 1;
        }
        // The last group runs to the full length and has no separator after it.
        fecha(s.total);
        return codigo;
    }
    return texto;
}

void mostra_consulta(QWidget* parent) {
    // A new window for each call; exec() returns once it closes, and the answer travels only
    // through `texto_retorno`.
    TfrmConsulta prompt(parent);
    prompt.exec();
}

}  // namespace zx
