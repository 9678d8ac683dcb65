// "Consulta dos Aniversariantes": the customers born in a month (or some of its days), of one
// city or one state; the list is e-mailed to those that have an address. The typed days, city
// and state reach the query only as parameters.

#include "printing/ucons_aniversariante.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "printing/botoes_janela.h"
#include "printing/lista_impressa.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace zx::printing {

// Builds the search text for btnfiltrarClick. Values never enter the string, just named
// placeholders, so the caller must set a parameter under the same conditions used here. Month 3
// with days 10 and 15 yields :MES, :DIA_INICIAL and :DIA_FINAL; month 3 with day 10 alone yields
// :MES and :DIA_INICIAL.
std::string monta_filtro_aniversariante(const FiltroAniversariante& f) {
    // This condition is present in every search, so each later filter can be appended with AND
    // without checking whether it is the first.
    std::string w = " WHERE P.TIPO_CLIENTE = '2'";
    if (f.mes > 0) {
        // Comparing just the month part ignores the year of birth. Customers with no birth date
        // drop out here, because a null never equals the parameter; without a month filter they
        // stay in the list.
        w += " AND EXTRACT(MONTH FROM P.CLI_DATA_NASCIMENTO) = :MES";
        if (f.dia_inicial > 0 && f.dia_final > 0) {
            // Both ends are included. The day tests sit inside the month test, so days without a
            // month add nothing to the query.
            w += " AND EXTRACT(DAY FROM P.CLI_DATA_NASCIMENTO) >= :DIA_INICIAL"
                 " AND EXTRACT(DAY FROM P.CLI_DATA_NASCIMENTO) <= :DIA_FINAL";
        } else if (f.dia_inicial > 0) {
            w += " AND EXTRACT(DAY FROM P.CLI_DATA_NASCIMENTO) = :DIA_INICIAL";
        }
    }
    if (f.cidade > 0) {
        w += " AND P.CIDADE = :CIDADE";
    }
    if (!f.estado.isEmpty()) {
        // The state belongs to the city row, not to the customer. The outer join keeps customers
        // without a city in the other searches, but this condition removes them, since their
        // CI.ESTADO is null.
        w += " AND CI.ESTADO = :ESTADO";
    }
    return " SELECT P.CADASTRO, P.NOME, P.FONE_01, P.FONE_02, P.CELULAR, P.EMAIL, P.CLI_DATA_NASCIMENTO"
           " FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE CI ON(CI.CADASTRO = P.CIDADE)" + w;
}

namespace {

// Calendar order matters: the combo box puts a blank entry before these names, so an entry's index
// is the month number, with Janeiro at 1 and Dezembro at 12.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                              "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Reads a typed number by keeping its digits and dropping everything else, so "1a5" gives 15 and
// "-5" gives 5. The leading zero turns an empty field into 0, which callers treat as not informed;
// a number too large for an int also gives 0, because toInt fails.
int numero(const QLineEdit* e) {
    QString d;
    for (const QChar c : e->text()) {
        if (c.isDigit()) {
            d += c;
        }
    }
    return (QStringLiteral("0") + d).toInt();
}

// Filter window, grid and outputs around one dataset. btnfiltrarClick turns the ticked boxes into
// a FiltroAniversariante, writes the printout header and opens cds_; printing and e-mailing then
// work on the rows cds_ holds, not on what the controls show at that moment.
class Tfrmcons_aniversariante : public ui::Janela {
public:
    explicit Tfrmcons_aniversariante(QWidget* pai) : ui::Janela(pai), provider_(dm->Firebird, "CAD_PESSOA") {
        setObjectName(QStringLiteral("frmcons_aniversariante"));
        setWindowTitle(QStringLiteral("Consulta dos Aniversariantes"));
        // This global is shared with the other windows, so it is set again whenever a window
        // opened from here returns.
        titulo_tela_atual = windowTitle();
        cds_.setProvider(&provider_);
        auto* l = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        const auto caixa = [this, g](const char* nome, const QString& texto, int linha) {
            auto* c = new QCheckBox(texto, this);
            c->setObjectName(QLatin1String(nome));
            g->addWidget(c, linha, 0);
            return c;
        };
        const auto edit = [this, g](const char* nome, int linha, int coluna) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QLatin1String(nome));
            e->setFixedWidth(60);
            g->addWidget(e, linha, coluna);
            return e;
        };
        cbmes_ = caixa("cbmes", QStringLiteral("Mês de Aniversário"), 0);
        cbmes_aniversario_ = new QComboBox(this);
        cbmes_aniversario_->setObjectName(QStringLiteral("cbmes_aniversario"));
        // The blank entry at index 0 stands for no month chosen and keeps the indexes equal to the
        // month numbers.
        cbmes_aniversario_->addItem(QString());
        for (const char* m : kMeses) {
            cbmes_aniversario_->addItem(QString::fromUtf8(m));
        }
        g->addWidget(cbmes_aniversario_, 0, 1);
        cbdia_ = caixa("cbdia", QStringLiteral("Dia de Aniversário"), 1);
        edtdia_inicial_ = edit("edtdia_inicial_aniversario", 1, 1);
        edtdia_final_ = edit("edtdia_final_aniversario", 1, 2);
        cbcidade_ = caixa("cbcidade", QStringLiteral("Cidade"), 2);
        edtcidade_ = edit("edtcidade", 2, 1);
        sbcidade_ = new QToolButton(this);
        sbcidade_->setObjectName(QStringLiteral("sbcidade"));
        sbcidade_->setToolTip(QStringLiteral("Consulta"));
        sbcidade_->setText(QStringLiteral("..."));
        // Without focus on click, pressing this button does not take focus from the city code, so
        // a half-typed code does not trigger the lookup in eventFilter before the search window
        // opens.
        sbcidade_->setFocusPolicy(Qt::NoFocus);
        g->addWidget(sbcidade_, 2, 2);
        edtnome_cidade_ = new QLineEdit(this);
        edtnome_cidade_->setObjectName(QStringLiteral("edtnome_cidade"));
        edtnome_cidade_->setReadOnly(true);
        edtnome_cidade_->setFocusPolicy(Qt::NoFocus);
        g->addWidget(edtnome_cidade_, 2, 3);
        connect(sbcidade_, &QToolButton::clicked, this, [this] { executa([this] { consultaCidade(); }); });
        // F4 and F3 act just while the cursor is in the city code; elsewhere in the window they do
        // nothing.
        defineTecla(Qt::Key_F4, [this] {
            if (focusWidget() == edtcidade_) {
                consultaCidade();
            }
        });
        defineTecla(Qt::Key_F3, [this] {
            if (focusWidget() == edtcidade_) {
                abreTela(QStringLiteral("frmcad_cidade"), this);
                titulo_tela_atual = windowTitle();
                // The current screen's privileges are global too, so they are reloaded under this
                // window's name after the city registration returns.
                tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, objectName());
            }
        });
        cbestado_caixa_ = caixa("cbestado_filtro", QStringLiteral("Estado"), 3);
        cbestado_ = new QComboBox(this);
        cbestado_->setObjectName(QStringLiteral("cbestado"));
        // As with the months, the blank first entry means no state chosen, which btnfiltrarClick
        // refuses when the box is ticked.
        cbestado_->addItem(QString());
        cbestado_->addItems(QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                .split(QLatin1Char(' ')));
        g->addWidget(cbestado_, 3, 1);
        l->addLayout(g);
        // Each filter's controls show only while its box is ticked.
        const std::vector<std::pair<QCheckBox*, std::vector<QWidget*>>> controles = {
            {cbmes_, {cbmes_aniversario_}},
            {cbdia_, {edtdia_inicial_, edtdia_final_}},
            {cbcidade_, {edtcidade_, sbcidade_, edtnome_cidade_}},
            {cbestado_caixa_, {cbestado_}}};
        for (const auto& [c, ws] : controles) {
            // The widget list is captured by copy because controles is local to the constructor,
            // while this handler runs for as long as the window lives.
            connect(c, &QCheckBox::toggled, this, [ws](bool marcado) {
                for (QWidget* w : ws) {
                    w->setVisible(marcado);
                }
            });
            for (QWidget* w : ws) {
                // The boxes start unticked and toggled fires just on a change, so the initial
                // hiding has to be done by hand.
                w->setVisible(false);
            }
        }
        // Days depend on a month. Unticking the month also unticks the day box, whose own handler
        // then hides the day fields, and disabling it prevents a day filter without a month.
        connect(cbmes_, &QCheckBox::toggled, this, [this](bool marcado) {
            if (!marcado) {
                cbdia_->setChecked(false);
            }
            cbdia_->setEnabled(marcado);
        });
        cbdia_->setEnabled(false);

        dbaniversariante_ = new QTableView(this);
        dbaniversariante_->setObjectName(QStringLiteral("dbaniversariante"));
        modelo_ = new ui::ModeloGrade(cds_, this);
        // The query also brings CLI_DATA_NASCIMENTO, which is not shown in the grid but is a
        // column of the printed list.
        modelo_->defineColunas({{"CADASTRO", QStringLiteral("Cliente"), {}, true},
                                {"NOME", QStringLiteral("Nome do Cliente"), {}, true},
                                {"FONE_01", QStringLiteral("Tel. Comercial"), {}, true},
                                {"FONE_02", QStringLiteral("Tel. Residencial"), {}, true},
                                {"CELULAR", QStringLiteral("Tel. Celular"), {}, true},
                                {"EMAIL", QStringLiteral("E-mail"), {}, true}});
        ui::ligaGrade(dbaniversariante_, modelo_);
        l->addWidget(dbaniversariante_);
        auto* botoes = new QHBoxLayout;
        botao_acao(this, botoes, "btnfiltrar", QStringLiteral("Filtrar"), [this] { btnfiltrarClick(); });
        botao_acao(this, botoes, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); });
        botao_acao(this, botoes, "btnimprimir", QStringLiteral("Imprimir"), [this] { btnimprimirClick(); });
        botao_acao(this, botoes, "btnemail", QStringLiteral("E-mail"), [this] { btnemailClick(); });
        auto* sair = botao_acao(this, botoes, "btnsair", QStringLiteral("Sair"));
        connect(sair, &QPushButton::clicked, this, &QDialog::reject);
        l->addLayout(botoes);
    }

    // Returns the window to its unfiltered state: no rows, blank fields, boxes unticked. Unticking
    // runs the toggled handlers, which hide the controls again. It also runs on the first show.
    void btnlimparClick() {
        cds_.close();
        ui::FonteDados::avisaMudanca(cds_);
        for (QLineEdit* e : {edtdia_inicial_, edtdia_final_, edtcidade_, edtnome_cidade_}) {
            e->clear();
        }
        cbmes_aniversario_->setCurrentIndex(0);
        cbestado_->setCurrentIndex(0);
        for (QCheckBox* c : {cbmes_, cbdia_, cbcidade_, cbestado_caixa_}) {
            c->setChecked(false);
        }
    }

    // Validates the ticked filters, then writes the header, then runs the query. Just ticked boxes
    // are read, so text left in a hidden field has no effect on the search.
    void btnfiltrarClick() {
        FiltroAniversariante f;
        if (cbmes_->isChecked()) {
            if (cbmes_aniversario_->currentIndex() < 1) {
                mostra_mensagem(QStringLiteral("O mês de aniversário não foi informado. Verifique..."), true);
            }
            f.mes = cbmes_aniversario_->currentIndex();
        }
        if (cbdia_->isChecked()) {
            f.dia_inicial = numero(edtdia_inicial_);
            f.dia_final = numero(edtdia_final_);
            if (f.dia_inicial == 0) {
                mostra_mensagem(QStringLiteral("O dia inicial não foi informado. Verifique..."), true);
            }
            // A final day of 0 means a single day. From 10 to 10 is accepted, from 15 to 10 is
            // refused.
            if (f.dia_final > 0 && f.dia_final < f.dia_inicial) {
                mostra_mensagem(QStringLiteral("O dia inicial não pode ser maior do que o dia final. Verifique..."), true);
            }
        }
        if (cbcidade_->isChecked()) {
            f.cidade = numero(edtcidade_);
            if (f.cidade == 0) {
                mostra_mensagem(QStringLiteral("A cidade não foi informada. Verifique..."), true);
            }
        }
        if (cbestado_caixa_->isChecked()) {
            f.estado = cbestado_->currentText().toUpper();
            if (f.estado.isEmpty()) {
                mostra_mensagem(QStringLiteral("O estado não foi informado. Verifique..."), true);
            }
        }
        // The header is written together with the search, so a later printout describes the filter
        // that produced the rows even if the controls have changed since.
        monta_filtro_relatorio(f);
        cds_.close();
        provider_.setSql(monta_filtro_aniversariante(f));
        // These conditions mirror monta_filtro_aniversariante: each placeholder it wrote gets its
        // value here. A new filter needs both places changed together.
        if (f.mes > 0) {
            provider_.param("MES") = f.mes;
            if (f.dia_inicial > 0) {
                provider_.param("DIA_INICIAL") = f.dia_inicial;
            }
            if (f.dia_inicial > 0 && f.dia_final > 0) {
                provider_.param("DIA_FINAL") = f.dia_final;
            }
        }
        if (f.cidade > 0) {
            provider_.param("CIDADE") = f.cidade;
        }
        if (!f.estado.isEmpty()) {
            provider_.param("ESTADO") = f.estado;
        }
        cds_.open();
        if (cds_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Nenhum cadastro encontrado com os parâmetros informados. Verifique..."));
            return;
        }
        dbaniversariante_->setFocus();
    }

    // The printout's header: what was filtered, one line each (labels, codes, values).
    void monta_filtro_relatorio(const FiltroAniversariante& f) {
        rotulos_filtro_relatorio.clear();
        complemento_filtro_relatorio.clear();
        valores_filtro_relatorio.clear();
        // Adds one row to each of the three texts, so label, code and value stay aligned line by
        // line. A row without a code passes a blank to keep its place. City 12 adds "Cidade ==>",
        // "12" and the city's name, each ended by a carriage return.
        const auto linha = [](const QString& rotulo, const QString& codigo, const QString& valor) {
            rotulos_filtro_relatorio += rotulo + QStringLiteral(" ==>\r");
            complemento_filtro_relatorio += codigo + QLatin1Char('\r');
            valores_filtro_relatorio += valor + QLatin1Char('\r');
        };
        if (f.mes > 0) {
            linha(QStringLiteral("Mês de Aniversário"), QStringLiteral(" "), cbmes_aniversario_->currentText());
            if (f.dia_inicial > 0 && f.dia_final > 0) {
                linha(QStringLiteral("Dia de Aniversário (Período)"), QStringLiteral(" "),
                      QStringLiteral("%1 até %2").arg(f.dia_inicial).arg(f.dia_final));
            } else if (f.dia_inicial > 0) {
                linha(QStringLiteral("Dia de Aniversário"), QStringLiteral(" "), QString::number(f.dia_inicial));
            }
        }
        if (f.cidade > 0) {
            QString nome;
            // The name is read by code instead of being taken from the window's name field, so it
            // matches the code used in the search. If no row is found the line is still added,
            // with an empty name.
            db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO");
            st.param("CADASTRO") = f.cidade;
            st.execute();
            if (st.next()) {
                nome = st.field(0).asString();
            }
            linha(QStringLiteral("Cidade"), QString::number(f.cidade), nome);
        }
        if (!f.estado.isEmpty()) {
            linha(QStringLiteral("Estado"), QStringLiteral(" "), f.estado);
        }
    }

    void btnimprimirClick() {
        // The order of the tests matters: with no search open or no rows, the method leaves before
        // asking anything.
        if (!cds_.active() || cds_.isEmpty() ||
            !mostra_confirmacao(QStringLiteral("Deseja realmente imprimir a lista de aniversariantes?"))) {
            return;
        }
        titulo_relatorio = QStringLiteral("Lista dos Aniversariantes");
        // Counted before printing starts and captured by value, so the total does not depend on
        // what the report does with the dataset.
        const int clientes = cds_.recordCount();
        imprime_lista(this, cds_,
                      {{QStringLiteral("Cadastro"), "CADASTRO", 50},
                       {QStringLiteral("Nome do Cliente"), "NOME", 170},
                       {QStringLiteral("Anivers."), "CLI_DATA_NASCIMENTO", 55},
                       {QStringLiteral("Fone 01"), "FONE_01", 65},
                       {QStringLiteral("Fone 02"), "FONE_02", 65},
                       {QStringLiteral("Celular"), "CELULAR", 65},
                       {QStringLiteral("E-mail"), "EMAIL", 250}},
                      [clientes](report::Report& r) {
                          r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
                              QStringLiteral("%1 Clientes").arg(clientes);
                      });
    }

    void btnemailClick() {
        if (!mostra_confirmacao(QStringLiteral("Deseja realmente enviar um e-mail aos clientes?"))) {
            return;
        }
        QStringList enderecos;
        if (cds_.active()) {
            // Walks the rows of the last search and leaves the cursor past the last one. Blank
            // addresses, including those made of spaces, are skipped; an address shared by two
            // customers is added twice.
            for (cds_.first(); !cds_.eof(); cds_.next()) {
                const QString e = cds_.fieldByName("EMAIL").asString().trimmed();
                if (!e.isEmpty()) {
                    enderecos << e;
                }
            }
        }
        envia_email(dm->Firebird, QString(), QString(), QStringLiteral("Normal"), QStringLiteral("Aniversariante"),
                    enderecos, {});
    }

protected:
    // Leaving the city code reads the city it names.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // isModified limits the lookup to codes the user typed: text placed by setText does not
        // count as modified, so leaving the field after a successful lookup does not query again.
        if (alvo == edtcidade_ && evento->type() == QEvent::FocusOut && isVisible() && edtcidade_->isModified()) {
            // Cleared before the lookup, since leCidade may show a message and move the focus, and
            // another focus loss would otherwise repeat the query.
            edtcidade_->setModified(false);
            executa([this] { leCidade(numero(edtcidade_)); });
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // Clears just on the first show; hiding and showing the window again keeps the filters and
        // the rows.
        if (!mostrada_) {
            mostrada_ = true;
            btnlimparClick();
        }
    }

private:
    // An active city fills code and name; another code clears both and says so.
    void leCidade(int codigo) {
        if (codigo == 0) {
            edtnome_cidade_->clear();
            return;
        }
        // Rows accepted as active are those with INATIVO equal to '1', whatever the column's name
        // suggests.
        db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME FROM CAD_CIDADE WHERE CADASTRO = :CADASTRO AND INATIVO = '1'");
        st.param("CADASTRO") = codigo;
        st.execute();
        if (st.next()) {
            // Rewrites the field with the stored code, so a typed "0012" becomes 12.
            edtcidade_->setText(QString::number(st.field(0).asInteger()));
            edtnome_cidade_->setText(st.field(1).asString());
            return;
        }
        edtcidade_->clear();
        edtnome_cidade_->clear();
        mostra_mensagem(QStringLiteral("A cidade não foi encontrada. Verifique..."));
        edtcidade_->setFocus();
    }

    // Exchanges data with the search window through globals: the current name goes in by
    // texto_retorno and the chosen code comes back in codigo_retorno.
    void consultaCidade() {
        texto_retorno = edtnome_cidade_->text();
        // Zeroed first so that a code left by an earlier search is not taken as the choice; if it
        // is still 0 on return, the current city stays as it was.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_cidade"), this);
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            leCidade(codigo_retorno);
        }
    }

    // Declared before cds_, which is given its address: members are destroyed in reverse order, so
    // the provider outlives the dataset.
    db::Provider provider_;
    db::ClientDataSet cds_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbaniversariante_ = nullptr;
    QCheckBox* cbmes_ = nullptr;
    QCheckBox* cbdia_ = nullptr;
    QCheckBox* cbcidade_ = nullptr;
    QCheckBox* cbestado_caixa_ = nullptr;
    QComboBox* cbmes_aniversario_ = nullptr;
    QComboBox* cbestado_ = nullptr;
    QLineEdit* edtdia_inicial_ = nullptr;
    QLineEdit* edtdia_final_ = nullptr;
    QLineEdit* edtcidade_ = nullptr;
    QLineEdit* edtnome_cidade_ = nullptr;
    QToolButton* sbcidade_ = nullptr;
    bool mostrada_ = false;
};

}  // namespace

// The caller owns the window, but pai is also its Qt parent. The pointer must be released before
// pai is destroyed, or both would delete the same window.
std::unique_ptr<QDialog> cria_cons_aniversariante(QWidget* pai) {
    return std::make_unique<Tfrmcons_aniversariante>(pai);
}

}  // namespace zx::printing
