// "Consulta dos Emails": the company's stored messages, removed ones too, newest last, read 30
// at a time; searched by number, by a piece of the subject or from a send date.

#include "printing/umov_email.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/provider.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "printing/botoes_janela.h"
#include "printing/grade_pacotes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QPushButton>

namespace zx::printing {

namespace {

// The mode settles three things together in monta_consulta: the condition on :PESQUISA, the ORDER
// BY and the local index.
enum class Modo { Numero, Assunto, Data };

// A picker window. Its answer travels through the global codigo_retorno, which btnselecionarClick
// fills before accepting. Leaving with Esc or "Sair" doesn't touch that value, so a caller zeroes
// it before opening the window, as Tfrmmov_email::btnconsultaClick does.
class Tfrmcons_email_mensagem : public ui::Janela {
public:
    explicit Tfrmcons_email_mensagem(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "MOV_EMAIL") {
        setObjectName(QStringLiteral("frmcons_email_mensagem"));
        setWindowTitle(QStringLiteral("Consulta dos Emails"));
        titulo_tela_atual = windowTitle();
        cds_.setProvider(&provider_);
        auto* l = new QVBoxLayout(this);
        dbemail_ = new QTableView(this);
        dbemail_->setObjectName(QStringLiteral("dbconsulta"));
        dbemail_->setSelectionBehavior(QAbstractItemView::SelectRows);
        dbemail_->setSelectionMode(QAbstractItemView::SingleSelection);
        dbemail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dbemail_->verticalHeader()->hide();
        modelo_ = new ui::ModeloGrade(cds_, this);
        modelo_->defineColunas({{"NUMERO", QStringLiteral("Número"), {}, true},
                                {"DATA", QStringLiteral("Data"), {}, true},
                                {"CONTA", QStringLiteral("Conta"), {}, true},
                                {"NOME_CONTA", QStringLiteral("Nome da conta"), {}, true},
                                {"ASSUNTO", QStringLiteral("Assunto"), {}, true}});
        ui::ligaGrade(dbemail_, modelo_);
        // The same flag is raised by monta_consulta while it replaces the rows under the grid.
        liga_pacotes(cds_, dbemail_, reconstruindo_);
        l->addWidget(dbemail_);
        auto* linha = new QHBoxLayout;
        cbassunto_ = new QCheckBox(QStringLiteral("Pesquisar pelo assunto ( F2 )"), this);
        cbassunto_->setObjectName(QStringLiteral("cbassunto"));
        cbdata_ = new QCheckBox(QStringLiteral("Pesquisar pela data de envio ( F3 )"), this);
        cbdata_->setObjectName(QStringLiteral("cbdata"));
        linha->addWidget(cbassunto_);
        linha->addWidget(cbdata_);
        linha->addStretch();
        botao_acao(this, linha, "btnselecionar", QStringLiteral("Selecionar"), [this] { btnselecionarClick(); });
        auto* sair = botao_acao(this, linha, "btnsair", QStringLiteral("Sair"));
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        l->addLayout(linha);
        // Ticking one box unticks the other.
        connect(cbassunto_, &QCheckBox::clicked, this, [this](bool m) {
            // The clicked signal comes from the user or from click(), not from setChecked, so
            // unticking the other box here doesn't set off its handler.
            if (m) {
                cbdata_->setChecked(false);
            }
            // The focus goes back to the grid, where the next letter or digit starts a search and
            // Enter selects.
            dbemail_->setFocus();
        });
        connect(cbdata_, &QCheckBox::clicked, this, [this](bool m) {
            if (m) {
                cbassunto_->setChecked(false);
            }
        });
        // The keys use click() rather than setChecked so that the handlers above run and the boxes
        // stay exclusive.
        defineTecla(Qt::Key_F2, [this] { cbassunto_->click(); });
        defineTecla(Qt::Key_F3, [this] { cbdata_->click(); });
        defineTecla(Qt::Key_Escape, [this] { reject(); });
        connect(dbemail_, &QTableView::doubleClicked, this, [this] { executa([this] { btnselecionarClick(); }); });
        resize(640, 400);
    }

    ~Tfrmcons_email_mensagem() override {
        // The scroll hook goes first, so that closing the data set can't call back into a window
        // being torn down. The model is deleted by hand because it was built on cds_: as a child
        // of the window it would otherwise live until the base destructor, after cds_ is already
        // gone.
        cds_.afterScroll = nullptr;
        delete modelo_;
        cds_.close();
    }

    Modo modo() const {
        // The date box is tested first, so it would win if both were ticked; with neither, the
        // search is by number.
        return cbdata_->isChecked() ? Modo::Data : cbassunto_->isChecked() ? Modo::Assunto : Modo::Numero;
    }

    // The list from `texto` by the ticked mode (nothing at the opening), newest last.
    void monta_consulta(bool comCondicao) {
        // The flag stays up through the close, the open and the move to the last row, and drops
        // only when the list is whole again.
        reconstruindo_ = true;
        cds_.close();
        std::string sql = R"sql(SELECT E.EMPRESA, E.NUMERO, E.CONTA, C.NOME NOME_CONTA, E.DATA, E.ASSUNTO,
            C.CONTA ENDERECO_EMAIL_CONTA, E.REGISTRO_EXCLUIDO, E.TIPO_ENVIO_EMAIL FROM MOV_EMAIL E
            LEFT OUTER JOIN CAD_EMAIL_CONFIGURACAO_CONTA C ON (C.CADASTRO = E.CONTA) WHERE E.EMPRESA = :EMPRESA)sql";
        // The opening is the number search from 0. Company and number run down the key's order,
        // which a descending (EMPRESA, NUMERO) index serves without sorting every message.
        const Modo m = comCondicao ? modo() : Modo::Numero;
        if (m == Modo::Data) {
            sql += " AND E.DATA >= :PESQUISA ORDER BY E.DATA DESC, E.ASSUNTO DESC, E.NUMERO DESC";
        } else if (m == Modo::Assunto) {
            // What is typed is only text: "%" and "_" match themselves.
            sql += " AND E.ASSUNTO LIKE :PESQUISA ESCAPE '\\' ORDER BY E.ASSUNTO DESC, E.DATA DESC, E.NUMERO DESC";
        } else {
            sql += " AND E.NUMERO >= :PESQUISA ORDER BY E.EMPRESA DESC, E.NUMERO DESC";
        }
        provider_.setSql(sql);
        provider_.param("EMPRESA") = empresa_atual;
        if (m == Modo::Data) {
            // The search starts at midnight of the date, so a message stamped at any hour of that
            // day is included. pesquisaDigitada has already refused a text that is not a date.
            provider_.param("PESQUISA") = QDateTime(ui::leData(texto_retorno).value_or(QDate()), QTime());
        } else if (m == Modo::Assunto) {
            // The pattern's escape character has to be the backslash named in the ESCAPE clause
            // above.
            provider_.param("PESQUISA") = padrao_like_contendo(texto_retorno);
        } else {
            // The leading zero turns a blank text into a valid number: "" gives 0 and "57" gives
            // "057", read as 57. A text with other characters, such as "5a", fails to convert and
            // also gives 0, which lists from the start.
            provider_.param("PESQUISA") = comCondicao ? (QStringLiteral("0") + texto_retorno.trimmed()).toLongLong() : 0;
        }
        cds_.open();
        cds_.addIndex("IDXNUMERO", "NUMERO");
        // Each index repeats the tie-breaking columns of its ORDER BY, so messages with the same
        // subject fall by date and then by number here too.
        cds_.addIndex("IDXASSUNTO", "ASSUNTO;DATA;NUMERO");
        cds_.addIndex("IDXDATA", "DATA;ASSUNTO;NUMERO");
        // The query reads downwards and the index shows upwards. With messages 1 to 100, the first
        // 30 rows read are 100 down to 71, and the grid shows them as 71 to 100 with the cursor on
        // 100.
        cds_.setIndexName(m == Modo::Data ? "IDXDATA" : m == Modo::Assunto ? "IDXASSUNTO" : "IDXNUMERO");
        ui::FonteDados::avisaMudanca(cds_);
        cds_.last();
        reconstruindo_ = false;
    }

    // The first character picks the mode unless the date box is ticked: "7" unticks the subject
    // box and searches by number, "a" ticks it and searches by subject.
    void pesquisaDigitada(QChar c) {
        if (!cbdata_->isChecked()) {
            cbassunto_->setChecked(!c.isDigit());
        }
        const Modo m = modo();
        // These globals are the search dialog's input, so they are set before mostra_consulta;
        // texto_retorno is read again afterwards as its answer, starting from the typed character.
        texto_retorno = QString(c);
        titulo_campo_consulta = m == Modo::Data ? QStringLiteral("Data")
                                : m == Modo::Assunto ? QStringLiteral("Assunto")
                                                     : QStringLiteral("Número");
        tipo_campo_consulta = m == Modo::Data      ? QStringLiteral("ftDateTime")
                              : m == Modo::Assunto ? QStringLiteral("ftString")
                                                   : QStringLiteral("ftInteger");
        // The subject limit equals the 100 characters the message window accepts in "edtassunto".
        tamanho_campo_consulta = m == Modo::Assunto ? 100 : 0;
        mostra_consulta(this);
        titulo_tela_atual = windowTitle();
        // Returning here leaves the current list as it was, since nothing has been closed yet.
        if (m == Modo::Data && !ui::leData(texto_retorno)) {
            mostra_mensagem(QStringLiteral("Data de envio não informada ou inválida. Verifique..."));
            return;
        }
        monta_consulta(true);
    }

    void btnselecionarClick() {
        // Zero stands for nothing chosen, the result for a list that is closed or empty; the
        // window is accepted all the same.
        codigo_retorno = cds_.active() && !cds_.isEmpty() ? cds_.fieldByName("NUMERO").asInteger() : 0;
        accept();
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Only the first show loads the list; hiding and showing the window again keeps the rows
        // and the search.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] {
                ordem_consulta = QStringLiteral("Decrescente");
                monta_consulta(false);
                dbemail_->setFocus();
            });
        }
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        auto* w = qobject_cast<QWidget*>(alvo);
        // Keys aimed at widgets of another window, such as the search dialog, are left alone.
        if (evento->type() == QEvent::KeyPress && w && w->window() == this) {
            auto* k = static_cast<QKeyEvent*>(evento);
            // Shift and the keypad flag are ignored so that capitals and keypad digits count as
            // typing, while Ctrl or Alt combinations pass through.
            const auto mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            const QString t = k->text();
            if (alvo == dbemail_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                executa([this] { btnselecionarClick(); });
                return true;
            }
            // Outside the grid the arrows walk between the controls; inside it they keep moving
            // the row.
            if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && alvo != dbemail_ && mods == Qt::NoModifier) {
                k->key() == Qt::Key_Down ? focusNextChild() : focusPreviousChild();
                return true;
            }
            // Only ASCII letters and digits start a search: "é" is a letter, but its code is 233,
            // so it goes on to the base filter.
            if (t.size() == 1 && t[0].isLetterOrNumber() && t[0].unicode() < 128 && mods == Qt::NoModifier) {
                const QChar c = t[0];
                executa([this, c] { pesquisaDigitada(c); });
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    db::Provider provider_;
    // Declared after provider_, so it is destroyed before the provider it reads from.
    db::ClientDataSet cds_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbemail_ = nullptr;
    QCheckBox* cbassunto_ = nullptr;
    QCheckBox* cbdata_ = nullptr;
    bool reconstruindo_ = false;
    bool mostrada_ = false;
};

}  // namespace

std::unique_ptr<QDialog> cria_cons_email_mensagem(QWidget* pai) {
    return std::make_unique<Tfrmcons_email_mensagem>(pai);
}

}  // namespace zx::printing
