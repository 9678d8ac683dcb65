/*
 * Decides whether a customer may go on with a purchase and, when something stands in the way,
 * shows the receivables and cheques behind it. The first show runs analisa, which loads the
 * customer, then the titles and cheques, and builds a list of restrictions from the figures
 * gathered on the way. With no restriction the window closes itself; otherwise the operator
 * chooses whether to look at the history and may continue, in some settings after a password. The
 * answer travels in the global texto_retorno, where "ok" lets the caller proceed, and it can be
 * "ok" even when the dialog was rejected.
 */
#include "pos/ucons_situacao_financeira_cliente.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/janelas_compartilhadas.h"
#include "common/juros_titulo.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_condicao_pagamento.h"
#include "platform/db/statement.h"
#include "sales/rotinas_venda.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace zx {
namespace {

const QString kSitfRecuo = QStringLiteral("          - ");

// Needs dm to be set. A column that does not exist gives an empty string, which matches none of
// the "1" or "2" values tested in this window.
QString sitfEmpresa(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

double sitfEmpresaValor(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asFloat() : 0.0;
}

// The locale is fixed, so 1234.5 reads 1.234,50 whatever the machine's regional settings are.
QString sitfMoeda(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// A grid cell that sorts by its value (date, number or text), not by the text it shows.
class SitfCelula : public QTableWidgetItem {
public:
    // The key must have the same type down a column, because operator< compares the two keys
    // directly. The flags leave out editing.
    SitfCelula(const QString& texto, QVariant chave)
        : QTableWidgetItem(texto), chave_(std::move(chave)) {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Serves both the grid's own sortItems and the sort carregaTitulos does on cells not yet in a
    // grid. With numeric keys 9 comes before 10, where their texts would sort the other way round.
    bool operator<(const QTableWidgetItem& outra) const override {
        const auto* o = dynamic_cast<const SitfCelula*>(&outra);
        if (!o) {
            // A plain item has no key to compare, so Qt's own comparison of the shown data
            // applies.
            return QTableWidgetItem::operator<(outra);
        }
        if (chave_.typeId() == QMetaType::QString) {
            return QString::localeAwareCompare(chave_.toString(), o->chave_.toString()) < 0;
        }
        // Keys that cannot be ordered against each other compare as not less, which leaves them as
        // equals for the sort.
        return QVariant::compare(chave_, o->chave_) == QPartialOrdering::Less;
    }

private:
    QVariant chave_;
};

// The text is its own key, so numbers passed through here sort as text.
QTableWidgetItem* sitfCelula(const QString& texto) {
    return new SitfCelula(texto, texto);
}

QTableWidgetItem* sitfCelulaValor(double v) {
    auto* c = new SitfCelula(sitfMoeda(v), v);
    c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QTableWidgetItem* sitfCelulaInteiro(int v) {
    return new SitfCelula(QString::number(v), v);
}

QTableWidgetItem* sitfCelulaData(const QDate& d) {
    // A missing date sorts first.
    return new SitfCelula(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                          d.isValid() ? d : QDate(1, 1, 1));
}

QLineEdit* sitfCampo(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    return e;
}

// Created without a parent: the layout that receives the label gives it one, and with it an owner.
QLabel* sitfTotal(const char* nome) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    return l;
}

// Column of the receivables grid that a click on its title does not sort by.
constexpr int kSitfColunaDiasAtraso = 10;

}  // namespace

// Builds the whole window without touching the database; the data arrives with the first show.
// Column counts and orders set here are relied on by the loading methods, which fill cells by
// position.
Tfrmcons_situacao_financeira_cliente::Tfrmcons_situacao_financeira_cliente(QWidget* parent)
    : ui::Janela(parent) {
    setObjectName(QStringLiteral("frmcons_situacao_financeira_cliente"));
    setWindowTitle(QStringLiteral("Consulta da Situação Financeira do Cliente"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    edtnome = sitfCampo("edtnome", this);
    edtfantasia = sitfCampo("edtfantasia", this);
    edtfone_01 = sitfCampo("edtfone_01", this);
    edtfax = sitfCampo("edtfax", this);
    edtendereco = sitfCampo("edtendereco", this);
    edtcidade = sitfCampo("edtcidade", this);
    edtcnpj_cpf = sitfCampo("edtcnpj_cpf", this);
    // Each logical row takes two grid rows, the caption above its field: row 1 uses grid rows 2
    // and 3.
    const auto campo = [cabecalho](int linha, int coluna, const QString& legenda, QLineEdit* e,
                                   int largura = 1) {
        cabecalho->addWidget(new QLabel(legenda), linha * 2, coluna, 1, largura);
        cabecalho->addWidget(e, linha * 2 + 1, coluna, 1, largura);
    };
    campo(0, 0, QStringLiteral("Razão Social / Nome do Cliente"), edtnome, 2);
    campo(0, 2, QStringLiteral("Nome Fantasia / Sobrenome"), edtfantasia, 2);
    campo(1, 0, QStringLiteral("Fone 01"), edtfone_01);
    campo(1, 1, QStringLiteral("Fax"), edtfax);
    campo(1, 2, QStringLiteral("Endereço / Bairro"), edtendereco, 2);
    campo(2, 0, QStringLiteral("Cidade"), edtcidade, 2);
    campo(2, 2, QStringLiteral("CNPJ / CPF"), edtcnpj_cpf);
    raiz->addLayout(cabecalho);
    pgcprincipal = new QTabWidget(this);
    pgcprincipal->setObjectName(QStringLiteral("pgcprincipal"));
    raiz->addWidget(pgcprincipal);

    auto* abaReceber = new QWidget;
    auto* lr = new QVBoxLayout(abaReceber);
    // The 15 columns match, in order, the array of cells built in carregaTitulos, and
    // kSitfColunaDiasAtraso is a position among them. Moving a column means changing all three.
    grdcontas_receber = new QTableWidget(0, 15, abaReceber);
    grdcontas_receber->setObjectName(QStringLiteral("grdcontas_receber"));
    grdcontas_receber->setHorizontalHeaderLabels(
        {QStringLiteral("Doc."), QStringLiteral("Número"), QStringLiteral("Parc."),
         QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Valor"),
         QStringLiteral("Valor Pago"), QStringLiteral("Data Pagto"), QStringLiteral("Juros Pago"),
         QStringLiteral("Desconto"), QStringLiteral("Dias Atraso"), QStringLiteral("Juros Atual"),
         QStringLiteral("Saldo"), QStringLiteral("Referência"), QStringLiteral("Observação")});
    lr->addWidget(grdcontas_receber);
    auto* radios = new QHBoxLayout;
    rbpendentes = new QRadioButton(QStringLiteral("( F7 ) Exibir Somente os Pendentes"));
    rbpendentes->setObjectName(QStringLiteral("rbpendentes"));
    rbpagos = new QRadioButton(QStringLiteral("( F8 ) Exibir Somente os Já Pagos"));
    rbpagos->setObjectName(QStringLiteral("rbpagos"));
    rbtodos = new QRadioButton(QStringLiteral("( F9 ) Exibir todos os Títulos"));
    rbtodos->setObjectName(QStringLiteral("rbtodos"));
    // Pending titles are the initial filter, so the figures analisa judges come from that load.
    // Checking a button from code emits no clicked signal, and nothing is loaded yet.
    rbpendentes->setChecked(true);
    filtros_ = new QButtonGroup(this);
    for (auto* r : {rbpendentes, rbpagos, rbtodos}) {
        filtros_->addButton(r);
        radios->addWidget(r);
        r->installEventFilter(this);
    }
    lr->addLayout(radios);
    auto* totais = new QGridLayout;
    lbljuros = sitfTotal("lbljuros");
    lbltaxa_juros = sitfTotal("lbltaxa_juros");
    lbldata_calculo_juros = sitfTotal("lbldata_calculo_juros");
    lbltotal_titulos = sitfTotal("lbltotal_titulos");
    lblvalor_pago = sitfTotal("lblvalor_pago");
    lbljuros_pago = sitfTotal("lbljuros_pago");
    lbldescontos = sitfTotal("lbldescontos");
    lblatraso = sitfTotal("lblatraso");
    lblsaldo = sitfTotal("lblsaldo");
    lbllimite_crediario = sitfTotal("lbllimite_crediario");
    lbllimite_cheque = sitfTotal("lbllimite_cheque");
    // Two captions read "Juros ==>" but differ in meaning: the first is interest owed at present,
    // the second interest already paid.
    const std::pair<const char*, QLabel*> quadro[4][3] = {
        {{"Juros ==>", lbljuros},
         {"Total Títulos ==>", lbltotal_titulos},
         {"Atraso ==>", lblatraso}},
        {{"Taxa Juros ==>", lbltaxa_juros},
         {"Valor Pago ==>", lblvalor_pago},
         {"Saldo ==>", lblsaldo}},
        {{"Data Cálculo Juros ==>", lbldata_calculo_juros},
         {"Juros ==>", lbljuros_pago},
         {"Limite Débito Crediário ==>", lbllimite_crediario}},
        {{nullptr, nullptr},
         {"Descontos ==>", lbldescontos},
         {"Limite Débito Cheque ==>", lbllimite_cheque}},
    };
    for (int l = 0; l < 4; ++l) {
        for (int c = 0; c < 3; ++c) {
            // The null entry marks an empty slot in the table of totals. Each used slot takes two
            // grid columns, so slot 2 goes to columns 4 and 5.
            if (quadro[l][c].first) {
                totais->addWidget(new QLabel(QString::fromUtf8(quadro[l][c].first)), l, c * 2,
                                  Qt::AlignRight);
                totais->addWidget(quadro[l][c].second, l, c * 2 + 1);
            }
        }
    }
    lr->addLayout(totais);
    pgcprincipal->addTab(abaReceber, QStringLiteral(" Contas a Receber "));

    auto* abaCheques = new QWidget;
    auto* lc = new QVBoxLayout(abaCheques);
    // The seven columns follow the order in which carregaCheques sets its cells.
    grdcheques = new QTableWidget(0, 7, abaCheques);
    grdcheques->setObjectName(QStringLiteral("grdcheques"));
    grdcheques->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Nome do Títular do Cheque"),
         QStringLiteral("Nome do Banco"), QStringLiteral("Nº Cheque"), QStringLiteral("Vencto"),
         QStringLiteral("Valor"), QStringLiteral("Status")});
    lc->addWidget(grdcheques);
    lbltotal_cheques = new QLabel;
    lbltotal_cheques->setObjectName(QStringLiteral("lbltotal_cheques"));
    auto* lt = new QHBoxLayout;
    lt->addWidget(new QLabel(QStringLiteral("Total ==>")));
    lt->addWidget(lbltotal_cheques);
    lc->addLayout(lt);
    pgcprincipal->addTab(abaCheques, QStringLiteral(" Cheques Recebidos "));

    auto* abaMotivo = new QWidget;
    auto* lm = new QVBoxLayout(abaMotivo);
    lm->addWidget(new QLabel(QStringLiteral("Motivo no qual o Cliente foi Bloqueado")));
    memmotivo = new QPlainTextEdit(abaMotivo);
    memmotivo->setObjectName(QStringLiteral("memmotivo"));
    memmotivo->setReadOnly(true);
    lm->addWidget(memmotivo);
    pgcprincipal->addTab(abaMotivo, QStringLiteral(" Motivo do Cliente Bloqueado "));

    auto* botoes = new QHBoxLayout;
    btncontinuar = new QPushButton(QStringLiteral("F10 - Continuar"));
    btncontinuar->setObjectName(QStringLiteral("btncontinuar"));
    btncancelar = new QPushButton(QStringLiteral("Esc - Cancelar"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    botoes->addStretch();
    botoes->addWidget(btncontinuar);
    botoes->addWidget(btncancelar);
    raiz->addLayout(botoes);

    connect(btncontinuar, &QPushButton::clicked, this,
            [this] { executa([this] { continuar(); }); });
    // Cancelling does not touch texto_retorno. When the window stayed open for consultation it is
    // still empty from the start of analisa, so the caller gets no "ok".
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
    defineTecla(Qt::Key_F10, [this] { continuar(); });
    defineTecla(Qt::Key_Escape, [this] { reject(); });
    // setChecked does not emit clicked, so the shortcut has to load the titles itself. Connecting
    // the buttons to clicked, not toggled, is what keeps this from loading twice.
    const auto filtro = [this](QRadioButton* r) {
        r->setChecked(true);
        carregaTitulos();
    };
    defineTecla(Qt::Key_F7, [this, filtro] { filtro(rbpendentes); });
    defineTecla(Qt::Key_F8, [this, filtro] { filtro(rbpagos); });
    defineTecla(Qt::Key_F9, [this, filtro] { filtro(rbtodos); });
    for (auto* r : {rbpendentes, rbpagos, rbtodos}) {
        connect(r, &QRadioButton::clicked, this, [this] { executa([this] { carregaTitulos(); }); });
    }
    // Nothing here deletes a row.
    defineTecla(
        Qt::Key_Delete, [] {}, Qt::ControlModifier);
    for (auto* g : {grdcontas_receber, grdcheques}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->horizontalHeader()->setSectionsClickable(true);
        // The grid is captured by value so that one handler, ordena, can tell which of the two was
        // clicked.
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, g](int coluna) { executa([this, g, coluna] { ordena(g, coluna); }); });
    }
}

bool Tfrmcons_situacao_financeira_cliente::eventFilter(QObject* alvo, QEvent* evento) {
    // The event is merely observed for the highlight on the filter buttons, then passed on to the
    // base as usual.
    pinta_escolha_sob_mouse(filtros_, alvo, evento);
    return ui::Janela::eventFilter(alvo, evento);
}

// Sorts one grid in ascending order and remembers the column, so the next load comes back in the
// same order. carregaTitulos uses ordem_titulos_ as an index into an array of 15 cells, so it must
// stay between 0 and 14.
void Tfrmcons_situacao_financeira_cliente::ordena(QTableWidget* grade, int coluna) {
    // The days-late cells have text keys, under which "10" would come before "9", so this column
    // is not offered for sorting.
    if (grade == grdcontas_receber && coluna == kSitfColunaDiasAtraso) {
        return;
    }
    (grade == grdcontas_receber ? ordem_titulos_ : ordem_cheques_) = coluna;
    grade->sortItems(coluna, Qt::AscendingOrder);
    for (int c = 0; c < grade->columnCount(); ++c) {
        if (QTableWidgetItem* t = grade->horizontalHeaderItem(c)) {
            // The sorted column's title turns blue; the empty brush gives the other titles their
            // default colour back.
            t->setForeground(c == coluna ? QBrush(Qt::blue) : QBrush());
        }
    }
}

void Tfrmcons_situacao_financeira_cliente::showEvent(QShowEvent* e) {
    ui::Janela::showEvent(e);
    // Set before the analysis runs, so a second show neither repeats the queries nor asks the
    // question again.
    if (!analisado_) {
        analisado_ = true;
        executa([this] { analisa(); });
    }
}

void Tfrmcons_situacao_financeira_cliente::encerraComOk() {
    texto_retorno = QStringLiteral("ok");
    // Closed once the show has finished, so a caller's exec() returns at once.
    QTimer::singleShot(0, this, &QDialog::accept);
}

// Ends in one of three ways: closing with "ok", closing by rejection, or staying open for the
// operator to consult. texto_retorno is cleared first so that an "ok" from an earlier use cannot
// pass for this one.
void Tfrmcons_situacao_financeira_cliente::analisa() {
    texto_retorno.clear();
    // When all three conditions hold the check is waived entirely: nothing is read about the
    // customer, not even whether the code exists.
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") == QLatin1String("2") &&
        sitfEmpresa("NAO_USA_SENHA_RESTRICAO_CUPOM") == QLatin1String("2") &&
        situacao_financeira_no_cupom) {
        encerraComOk();
        return;
    }
    // A code that is nobody's is no customer who may buy: the sale must not go on.
    if (!carregaCliente()) {
        mostra_mensagem(QStringLiteral("Cliente não Informado ou Inexistente. Verifique..."));
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Has to come after carregaCliente, which sets the interest rate and the day rule used in the
    // sums, and before the tests below, which read those sums.
    carregaTitulos();

    // These texts must match the stored setting letter for letter, including the spelling
    // "Atrazo". A setting equal to none of them turns off both the company's overdue check and the
    // limit check.
    const QString tipo = sitfEmpresa("TIPO_CONS_HISTORICO_CLIENTE");
    const bool consulta_atraso =
        tipo == QStringLiteral("Consulta Somente Títulos em Atrazo") ||
        tipo == QStringLiteral("Consulta o Limite de Débito e os Títulos em Atrazo");
    const bool consulta_limite =
        tipo == QStringLiteral("Consulta Somente o Limite de Débito do Cliente") ||
        tipo == QStringLiteral("Consulta o Limite de Débito e os Títulos em Atrazo");
    restricoes_.clear();
    // The caller's flags say which kinds of payment are being checked; a customer blocked for
    // cheques does not stop a sale that has none to analyse.
    if (analisa_limite_crediario && bloqueado_crediario_) {
        restricoes_ << kSitfRecuo + QStringLiteral("Bloqueado na Venda Crediário");
    }
    if (analisa_limite_cheque && bloqueado_cheque_) {
        restricoes_ << kSitfRecuo + QStringLiteral("Bloqueado na Venda com Cheque");
    }
    // A customer with a day rule is judged by that rule alone. For the others the company setting
    // must ask for it, and the test is on interest due, so a late title that has earned no
    // interest does not restrict.
    const bool em_atraso = regra_dias_ ? atrasado_ : (consulta_atraso && juros_total_ > 0);
    if (em_atraso) {
        restricoes_ << kSitfRecuo + QStringLiteral("Possuí R$ ") + sitfMoeda(total_vencido_) +
                           QStringLiteral(" reais em Atraso");
    }
    if (consulta_limite) {
        // A limit of zero means no limit is checked, not that nothing may be bought.
        if (analisa_limite_crediario && limite_crediario_ > 0) {
            const double limite = arredonda_valor(limite_crediario_);
            const double divida = arredonda_valor(divida_aberta_);
            const double venda = arredonda_valor(valor_venda_crediario);
            // With a limit of 1000 and a debt of 700, a sale of 300 leaves 300 available and
            // passes. A sale of 301 makes the sum exceed the limit, available becomes 0 and the
            // restriction is added. Rounding every amount first keeps binary fractions of a cent
            // from tipping the comparison.
            const double disponivel =
                limite >= arredonda_valor(venda + divida) ? arredonda_valor(limite - divida) : 0.0;
            if (venda > disponivel) {
                restricoes_ << kSitfRecuo +
                                   QStringLiteral(
                                       "O Cliente Atingiu o Limite de Débito no Crediário");
            }
        }
        if (analisa_limite_cheque && limite_cheque_ > 0) {
            // The cheque balance is worked out by calcula_saldo_disponivel_cheque from the
            // customer and the limit; the sums of the titles loaded above play no part in it.
            const double disponivel = arredonda_valor(
                calcula_saldo_disponivel_cheque(cliente_selecionado, limite_cheque_));
            if (arredonda_valor(valor_venda_cheque) > disponivel) {
                restricoes_ << kSitfRecuo +
                                   QStringLiteral("O Cliente Atingiu o Limite de Débito no Cheque");
            }
        }
    }
    if (restricoes_.isEmpty()) {
        encerraComOk();
        return;
    }
    const QString linha(70, QLatin1Char('='));
    const QString pergunta =
        QStringLiteral("O Cliente ") + nome_ + QStringLiteral(" encontra-se: \r\r") + linha +
        QStringLiteral("\r") + restricoes_.join(QStringLiteral("\r")) + QStringLiteral("\r") +
        linha + QStringLiteral("\r\rDesejas Consultar a Situação Financeira do Cliente ?");
    // A yes leaves the window open with nothing decided yet. The reason tab, at index 2, appears
    // just for a customer blocked in one way or the other.
    if (mostra_confirmacao(pergunta, false, QStringLiteral("Situação Financeira do Cliente"))) {
        pgcprincipal->setTabVisible(2, bloqueado_crediario_ || bloqueado_cheque_);
        pgcprincipal->setCurrentIndex(0);
        grdcontas_receber->setFocus();
        return;
    }
    // Declining to look is not always declining the sale: with this setting at "1", or outside a
    // sale, the answer is still "ok". The dialog is rejected either way, so the caller has to read
    // texto_retorno.
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") == QLatin1String("1") ||
        !situacao_financeira_na_venda) {
        texto_retorno = QStringLiteral("ok");
    }
    QTimer::singleShot(0, this, &QDialog::reject);
}

// Returns false when no row has the code, leaving the fields as they were. Values are read by
// position, so the numbers below must follow any change in the SELECT list.
bool Tfrmcons_situacao_financeira_cliente::carregaCliente() {
    // The outer join keeps customers whose city is missing or unknown; an inner join would report
    // them as nonexistent.
    db::Statement st(
        dm->Firebird,
        "SELECT P.NOME, P.CLI_BLOQUEAR_VENDA_CREDIARIO, P.CLI_BLOQUEAR_VENDA_CHEQUE, "
        "P.CLI_MOTIVO_CLIENTE_BLOQUEADO, P.CLI_LIMITE_DEBITO_CREDIARIO, "
        "P.CLI_LIMITE_DEBITO_CHEQUE, "
        "P.CLI_NAO_COBRAR_JUROS_MENSAL, P.CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "P.CLI_QUANTIDADE_DIAS_ATRASO, P.FANTASIA, P.FONE_01, P.FAX, P.ENDERECO, P.BAIRRO, "
        "C.NOME, C.ESTADO, P.CNPJ_CPF "
        "FROM CAD_PESSOA P LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = P.CIDADE "
        "WHERE P.CADASTRO = :CADASTRO");
    st.param("CADASTRO") = cliente_selecionado;
    st.execute();
    if (!st.next()) {
        return false;
    }
    nome_ = st.field(0).asString();
    // In these yes/no columns "2" stands for yes.
    bloqueado_crediario_ = st.field(1).asString() == QLatin1String("2");
    bloqueado_cheque_ = st.field(2).asString() == QLatin1String("2");
    memmotivo->setPlainText(st.field(3).asString());
    limite_crediario_ = st.field(4).asDouble();
    limite_cheque_ = st.field(5).asDouble();
    // A customer marked as exempt gets a rate of 0; the others get the company's monthly rate.
    // carregaTitulos passes it to the interest calculation of each title.
    taxa_ =
        st.field(6).asString() == QLatin1String("2") ? 0.0 : sitfEmpresaValor("TAXA_JUROS_MENSAL");
    // The rule needs both the mark and a positive number of days. A marked customer with 0 days
    // falls back to the company's overdue check.
    regra_dias_ = st.field(7).asString() == QLatin1String("2") && st.field(8).asInteger() > 0;
    dias_regra_ = st.field(8).asInteger();
    edtnome->setText(nome_);
    edtfantasia->setText(st.field(9).asString());
    edtfone_01->setText(st.field(10).asString());
    edtfax->setText(st.field(11).asString());
    edtendereco->setText(st.field(12).asString() + QLatin1Char(' ') + st.field(13).asString());
    edtcidade->setText(st.field(14).asString() + QStringLiteral(" - ") + st.field(15).asString());
    edtcnpj_cpf->setText(st.field(16).asString());
    lbltaxa_juros->setText(sitfMoeda(taxa_));
    lbldata_calculo_juros->setText(relogio().date().toString(QStringLiteral("dd/MM/yyyy")));
    lbllimite_crediario->setText(sitfMoeda(limite_crediario_));
    lbllimite_cheque->setText(sitfMoeda(limite_cheque_));
    return true;
}

// Reloads the titles for the selected filter, recomputes the sums analisa depends on, and finishes
// by reloading the cheques. It also runs for F7, F8, F9 and clicks on the filter buttons.
void Tfrmcons_situacao_financeira_cliente::carregaTitulos() {
    const char* evento = rbpagos->isChecked()   ? "Pago"
                         : rbtodos->isChecked() ? "Todos"
                                                : "Pendente";
    const QDate hoje = relogio().date();
    const int carencia = static_cast<int>(sitfEmpresaValor("DIAS_ATRAZO_TAXA_JUROS_MENSAL"));
    // Runs the same stored procedure for every query here; the event text selects what it returns
    // and campos which columns are read. The parameters not used for a customer's history are
    // bound to an empty value. The statement is returned already executed.
    const auto consulta = [](const char* ev, const char* campos) {
        auto st = std::make_unique<db::Statement>(
            dm->Firebird,
            std::string("SELECT ") + campos +
                " FROM PRO_MOV_CONTAS_RECEBER(:EVENTO, :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, "
                ":NUMERO, :SERIE, :PARCELA)");
        st->param("EVENTO") = QString::fromLatin1(ev);
        st->param("EMPRESA") = empresa_atual;
        st->param("CAIXA") = db::Value();
        st->param("DOCUMENTO") = db::Value();
        st->param("CLIENTE") = cliente_selecionado;
        st->param("NUMERO") = db::Value();
        st->param("SERIE") = db::Value();
        st->param("PARCELA") = db::Value();
        st->execute();
        return st;
    };
    // The wait window closes however the load ends.
    struct Espera {
        Espera() {
            inicia_barra_progresso(
                0, QStringLiteral("Filtrando o Histórico do Cliente. Aguarde..."), true);
        }
        ~Espera() { finaliza_barra_progresso(); }
    } espera;
    // Until setItem hands them to the grid these cells have no owner, which is why the catch block
    // deletes whatever is still listed here.
    std::vector<std::array<QTableWidgetItem*, 15>> linhas;  // cells not yet in the grid
    try {
        auto st =
            consulta(evento,
                     "DOCUMENTO, NUMERO, PARCELA, EMISSAO, VENCIMENTO, VALOR, VALOR_PAGO, "
                     "ULTIMA_DATA_PAGAMENTO, "
                     "JUROS_PAGO, DESCONTO_CONCEDIDO, SALDO, REFERENCIA, OBSERVACAO, CONVENIO");
        double saldo = 0;
        // These are members that outlive the call, so they start again from zero; otherwise each
        // change of filter would add to the previous sums.
        divida_aberta_ = total_vencido_ = juros_total_ = 0;
        atrasado_ = false;
        const QColor vermelho(Qt::red), preto(Qt::black), roxo(128, 0, 128);
        while (st->next()) {
            const QDate venc = st->field(4).asDate();
            const QDate pagto = st->field(7).asDate();
            const double s = st->field(10).asDouble();
            const JurosTitulo j = calcula_juros_titulo(s, venc, pagto, hoje, taxa_, carencia);
            saldo += j.saldo_atual;
            // Titles with a CONVENIO above zero stay out of the debt compared with the credit
            // limit, though they still count in the balance, the interest and the overdue total.
            if (st->field(13).asInteger() <= 0) {
                divida_aberta_ += j.saldo_atual;
            }
            juros_total_ += j.juros_atual;
            // A title due today is not yet overdue, and one without a due date never is.
            if (venc.isValid() && venc < hoje) {
                total_vencido_ += j.saldo_atual;
            }
            // The allowed days must be exceeded, not just reached. With a rule of 5 days and a
            // title due on 1 March, 6 March still passes and 7 March marks the customer as late.
            if (regra_dias_ && venc.isValid() && venc.daysTo(hoje) > dias_regra_) {
                atrasado_ = true;
            }
            // The order here is the order of the grid's headers. The days-late cell stays blank
            // below one day.
            const std::array<QTableWidgetItem*, 15> celulas = {
                sitfCelula(st->field(0).asString()),
                sitfCelulaInteiro(st->field(1).asInteger()),
                sitfCelulaInteiro(st->field(2).asInteger()),
                sitfCelulaData(st->field(3).asDate()),
                sitfCelulaData(venc),
                sitfCelulaValor(st->field(5).asDouble()),
                sitfCelulaValor(st->field(6).asDouble()),
                sitfCelulaData(pagto),
                sitfCelulaValor(st->field(8).asDouble()),
                sitfCelulaValor(st->field(9).asDouble()),
                sitfCelula(j.dias_atrazo < 1 ? QString() : QString::number(j.dias_atrazo)),
                sitfCelulaValor(j.juros_atual),
                sitfCelulaValor(j.saldo_atual),
                sitfCelula(st->field(11).asString()),
                sitfCelula(st->field(12).asString())};
            // Red is an overdue title with a balance, black one not yet due, purple one with
            // nothing left to pay. The test uses the recorded balance, before current interest is
            // added.
            const QColor& cor = s > 0 ? (venc.isValid() && venc < hoje ? vermelho : preto) : roxo;
            for (QTableWidgetItem* c : celulas) {
                c->setForeground(cor);
            }
            linhas.push_back(celulas);
        }
        st.reset();
        // In the order chosen before the grid takes the cells: cheaper than sorting the grid.
        std::stable_sort(
            linhas.begin(), linhas.end(),
            [c = ordem_titulos_](const auto& a, const auto& b) { return *a[c] < *b[c]; });
        // Filled at once: the grid grows once, not row by row.
        grdcontas_receber->setUpdatesEnabled(false);
        // Going through zero rows makes the grid delete its old cells before it takes the new
        // ones.
        grdcontas_receber->setRowCount(0);
        grdcontas_receber->setRowCount(static_cast<int>(linhas.size()));
        for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
            for (int c = 0; c < static_cast<int>(linhas[r].size()); ++c) {
                // From this call on the grid owns the cell and will delete it.
                grdcontas_receber->setItem(r, c, linhas[r][c]);
            }
        }
        // Needed before the total queries below: if one of them failed with the list still full,
        // the catch block would delete cells that now belong to the grid.
        linhas.clear();
        grdcontas_receber->setUpdatesEnabled(true);
        lblatraso->setText(sitfMoeda(total_vencido_));
        lblsaldo->setText(sitfMoeda(saldo));
        lbljuros->setText(sitfMoeda(juros_total_));
        double total = 0;
        // The totals come from their own events, whatever filter is selected, so these labels stay
        // the same when the operator switches between pending, paid and all.
        auto tt = consulta("Total Titulo", "VALOR");
        while (tt->next()) {
            total += tt->field(0).asDouble();
        }
        tt.reset();
        lbltotal_titulos->setText(sitfMoeda(total));
        double pago = 0, juros_pago = 0, descontos = 0;
        auto tp = consulta("Total Pago", "VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO");
        while (tp->next()) {
            pago += tp->field(0).asDouble();
            juros_pago += tp->field(1).asDouble();
            descontos += tp->field(2).asDouble();
        }
        tp.reset();
        lblvalor_pago->setText(sitfMoeda(pago));
        lbljuros_pago->setText(sitfMoeda(juros_pago));
        lbldescontos->setText(sitfMoeda(descontos));
    } catch (const std::exception& erro) {
        // Frees the cells that did not reach the grid. Updates are turned back on as well, since
        // the failure may have come while they were off and the grid would stop repainting.
        for (const auto& l : linhas) {
            qDeleteAll(l);
        }
        grdcontas_receber->setUpdatesEnabled(true);
        grava_log_erro_ecf(objectName(), QString::fromUtf8(erro.what()));
        // The error is logged and shown but not passed on, so the cheques are still loaded
        // afterwards.
        mostra_mensagem(QString::fromUtf8(erro.what()));
    }
    carregaCheques();
}

// Lists the customer's cheques in the current company and sums them whatever their status. It has
// its own error handling, so a failure here leaves the titles already loaded in place.
void Tfrmcons_situacao_financeira_cliente::carregaCheques() {
    try {
        db::Statement st(
            dm->Firebird,
            "SELECT CH.NUMERO, CH.TITULAR, B.NOME, CH.NUMERO_CHEQUE, CH.VENCIMENTO, CH.VALOR, "
            "CH.STATUS "
            "FROM MOV_CHEQUE_RECEBIDO CH LEFT JOIN CAD_BANCO B ON B.CADASTRO = CH.BANCO "
            "WHERE CH.EMPRESA = :EMPRESA AND CH.CLIENTE = :CLIENTE ORDER BY CH.VENCIMENTO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.execute();
        // Repainting is off while rows are inserted one at a time; both the normal end and the
        // catch block turn it on again.
        grdcheques->setUpdatesEnabled(false);
        grdcheques->setRowCount(0);
        double total = 0;
        while (st.next()) {
            const int r = grdcheques->rowCount();
            grdcheques->insertRow(r);
            grdcheques->setItem(r, 0, sitfCelulaInteiro(st.field(0).asInteger()));
            grdcheques->setItem(r, 1, sitfCelula(st.field(1).asString()));
            grdcheques->setItem(r, 2, sitfCelula(st.field(2).asString()));
            grdcheques->setItem(r, 3, sitfCelula(st.field(3).asString()));
            grdcheques->setItem(r, 4, sitfCelulaData(st.field(4).asDate()));
            grdcheques->setItem(r, 5, sitfCelulaValor(st.field(5).asDouble()));
            grdcheques->setItem(r, 6, sitfCelula(st.field(6).asString()));
            total += st.field(5).asDouble();
        }
        // A negative column means no title has been clicked, and the rows keep the due-date order
        // of the query. Sorting waits until the grid is full so that row r stays the row being
        // filled.
        if (ordem_cheques_ >= 0) {
            grdcheques->sortItems(ordem_cheques_, Qt::AscendingOrder);
        }
        grdcheques->setUpdatesEnabled(true);
        lbltotal_cheques->setText(sitfMoeda(total));
    } catch (const std::exception& erro) {
        grdcheques->setUpdatesEnabled(true);
        grava_log_erro_ecf(objectName(), QString::fromUtf8(erro.what()));
        mostra_mensagem(QString::fromUtf8(erro.what()));
    }
}

void Tfrmcons_situacao_financeira_cliente::continuar() {
    // The password is asked for just when the setting is "2" and the check belongs to a sale; in
    // the other cases the test succeeds before reaching it. A refused password leaves the window
    // open with texto_retorno unchanged, so the operator can try again or cancel.
    if (sitfEmpresa("USA_SENHA_RESTRICAO_FINANCEIRA") != QLatin1String("2") ||
        !situacao_financeira_na_venda || confirma_senha_prevencao()) {
        texto_retorno = QStringLiteral("ok");
        accept();
    }
}

}  // namespace zx
