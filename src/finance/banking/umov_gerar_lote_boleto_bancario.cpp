/*
 * Lists an account's receivable titles that carry boleto data, sends the pending ones to the bank
 * as one remittance file and stamps them with a batch number; a second action clears the stamps
 * again. The window holds the chosen account, the filter and the current order, and each radio
 * button, filter or reset ends in the same reload of the list. Generating takes a detached copy of
 * the rows, checks the payers, then fills one shared title template per row, copies it into the
 * remittance and stamps the row in a single transaction. The file gets its final name only after
 * the commit. Marks and typed batch numbers live in the in-memory list alone, so a reload drops
 * them.
 */
#include "finance/banking/umov_gerar_lote_boleto_bancario.h"

#include "finance/banking/umov_gerar_lote_boleto_bancario_conta.h"
#include "finance/banking/umov_gerar_lote_boleto_bancario_filtro.h"
#include "finance/boletos/gbCobranca.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_impressao_boleto_bancario.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/cnpj_cpf.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "common/verificacao_firebird.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QTimer>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zx::bancario {
namespace lote_boleto {
namespace {

const QString kTelaLoteBoleto = QStringLiteral("frmmov_gerar_lote_boleto_bancario");
const QString kTituloLoteBoleto = QStringLiteral("Gerar Lote dos Boletos Bancários");
// The text ends inside the WHERE clause: the mode's condition and the filter's are appended to it,
// so each must start with its own AND and use the alias R. SELECIONA_REGISTRO is a NULL made up by
// the query to hold the mark, not a column of the table. The outer joins keep a title whose client
// or city is missing, with those fields NULL. LinhaLote finds values by these column names, so
// renaming one here breaks its readers.
constexpr const char* kSqlLoteBoleto =
    R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA, R.NUMERO_DOCUMENTO,
 R.EMISSAO, R.VENCIMENTO, R.VALOR, R.CONTA_BOLETO_BANCARIO, R.NUMERO_BOLETO_BANCARIO, R.NUMERO_DOCUMENTO_BOLETO,
 R.NUMERO_LOTE_BOLETO_BANCARIO, R.BOLETO_DATA_LOTE, CAST(NULL AS VARCHAR(1)) SELECIONA_REGISTRO,
 CL.NOME NOME_CLIENTE, CL.ENDERECO ENDERECO_CLIENTE, CL.NUMERO_ENDERECO NUMERO_ENDERECO_CLIENTE,
 CL.BAIRRO BAIRRO_CLIENTE, CL.CEP CEP_CLIENTE, CI.NOME CIDADE_CLIENTE, CI.ESTADO ESTADO_CLIENTE,
 CL.CNPJ_CPF CNPJ_CPF_CLIENTE
 FROM MOV_CONTAS_RECEBER R
 LEFT OUTER JOIN CAD_PESSOA CL ON CL.CADASTRO = R.CLIENTE
 LEFT OUTER JOIN CAD_CIDADE CI ON CI.CADASTRO = CL.CIDADE
 WHERE R.EMPRESA = :EMPRESA
 AND R.CONTA_BOLETO_BANCARIO = :CONTA_BOLETO_BANCARIO )sql";

enum class ModoLote { Pendentes, Gerados, Todos };

// A stored 0 is pending too: nothing was ever sent under it.
const char* condicao_modo(ModoLote m) {
    switch (m) {
    case ModoLote::Pendentes:
        return " AND ((R.NUMERO_LOTE_BOLETO_BANCARIO IS NULL) OR (R.NUMERO_LOTE_BOLETO_BANCARIO = 0))";
    case ModoLote::Gerados:
        return " AND ((R.NUMERO_LOTE_BOLETO_BANCARIO IS NOT NULL) AND (R.NUMERO_LOTE_BOLETO_BANCARIO > 0))";
    case ModoLote::Todos:
        break;
    }
    return " AND R.NUMERO_BOLETO_BANCARIO IS NOT NULL";
}

// The banks whose remittance the batch fills; the others' titles would go out with no file.
bool banco_com_remessa(int banco) {
    // A bank added here also needs its branch in dados_banco_lote, its file name in nome_arquivo
    // and its layout in grava_lote; numero_lote must also know whether its numbering restarts
    // daily.
    return banco == 1 || banco == 85 || banco == 104 || banco == 237 || banco == 756;
}


QString zeros(const QString& texto, int tamanho) { return completa_zeros_esquerda(texto, tamanho); }

// One listed title as it stood when "Gerar" was pressed.
class LinhaLote {
public:
    // Reads the row the dataset stands on, every field of it. The object keeps its own map, so the
    // list can move, be edited or be closed while the batch is worked on.
    explicit LinhaLote(db::ClientDataSet& t) {
        for (int i = 0; i < t.fieldCount(); ++i) {
            valores_[t.field(i).fieldName()] = t.field(i).value();
        }
    }
    // A column that is not in the query makes at() throw std::out_of_range instead of giving an
    // empty value.
    const db::Value& valor(const char* campo) const { return valores_.at(campo); }
    QString texto(const char* campo) const {
        const db::Value& v = valor(campo);
        return v.isNull() ? QString() : v.asString().trimmed();
    }
    // NULL reads as 0. The stamp depends on this: it compares the boleto document number with
    // COALESCE(..., 0) on the stored side.
    int inteiro(const char* campo) const {
        const db::Value& v = valor(campo);
        return v.isNull() ? 0 : v.asInteger();
    }
    QString descricao() const {
        return texto("DOCUMENTO") + QLatin1Char(' ') + texto("NUMERO_DOCUMENTO") + QLatin1Char('/') +
               texto("PARCELA") + QStringLiteral(" - ") + texto("NOME_CLIENTE");
    }

private:
    std::map<std::string, db::Value> valores_;
};

// What the bank would refuse of the title's payer; empty when nothing.
QString sacado_invalido(const LinhaLote& r) {
    // The check asks for the payer's columns by name through this callback, so each column it asks
    // for must be in kSqlLoteBoleto.
    return dados_sacado_invalidos([&r](const char* coluna) { return r.texto(coluna); });
}

// The beneficiary and bank data of account `a` for the title numbered `numero`.
void dados_banco_lote(const ContaCobranca& a, int numero, TgbTitulo& t) {
    const QString n = QString::number(numero);
    const int banco = a.inteiro("BANCO");
    const QString c = a.texto("NUMERO_CONVENIO_BOLETO");
    const QString carteira = zeros(a.texto("NUMERO_CARTEIRA_BOLETO"), 2);
    // The bank code goes in with three digits: 1 becomes 001 and 85 becomes 085.
    t.Cedente.ContaBancaria.Banco.DefineCodigo(zeros(QString::number(banco), 3));
    t.NumeroDocumento = n;
    t.Cedente.Nome = a.texto("NOME_CEDENTE_BOLETO");
    // Only the exact text "Física" gives a natural person; any other value, an empty one included,
    // is taken as a company.
    t.Cedente.TipoInscricao = a.texto("TIPO_PESSOA_BOLETO") == QStringLiteral("Física") ? tiPessoaFisica : tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = extrai_somente_numeros(a.texto("CNPJ_CPF_BOLETO"));
    t.Cedente.ContaBancaria.CodigoAgencia = a.texto("AGENCIA");
    t.Cedente.ContaBancaria.DigitoAgencia = a.texto("DIGITO_AGENCIA");
    t.Cedente.ContaBancaria.NumeroConta = a.texto("NUMERO_CONTA");
    t.Cedente.ContaBancaria.DigitoConta = a.texto("DIGITO_NUMERO_CONTA");
    t.LocalPagamento = a.texto("LOCAL_PAGAMENTO_BOLETO");
    t.CarteiraCodigo = a.texto("CODIGO_CARTEIRA_BOLETO");
    t.Carteira = carteira;
    t.Cedente.DigitoCodigoCedente = a.texto("DIGITO_NUMERO_CONTA");
    // Agreement in 9 positions, product in 4, wallet in 2, then the variation as it is stored.
    // Agreement 1234567, product 14, wallet 17 and variation 019 give 001234567001417019. Used by
    // bank 1, and by bank 85 when its layout is not CECRED.
    const QString codigo_bb = zeros(c, 9) + zeros(a.texto("CODIGO_PRODUTO_BOLETO"), 4) + carteira + a.texto("VARIACAO_BOLETO");
    // Calculated from the account and the title's document number. preenche_titulo_lote replaces
    // it when the title already has a printed number, so it must be set before that test.
    t.NossoNumero = nosso_numero_boleto(banco, [&a](const char* coluna) { return a.texto(coluna); }, numero);
    switch (banco) {
    case 1:
        t.TipoLayout = QStringLiteral("BANCO DO BRASIL");
        t.Cedente.CodigoCedente = codigo_bb;
        // The width follows the length of the agreement number: 7 digits stay 7, up to 4 are
        // filled to 4, and 5 or 6 are filled to 6. So 123 becomes 0123 and 12345 becomes 012345.
        t.Convenio = c.size() == 7 ? zeros(c, 7) : zeros(c, c.size() <= 4 ? 4 : 6);
        break;
    case 85:
        t.TipoLayout = a.texto("TIPO_LAYOUT");
        t.Cedente.CodigoCedente = t.TipoLayout == QLatin1String("CECRED") ? c : codigo_bb;
        t.Convenio = zeros(c, 6);
        break;
    case 104:
        // The boletos were printed in the account's layout: the remittance must say the same.
        t.TipoLayout = a.texto("TIPO_LAYOUT");
        t.Cedente.CodigoCedente = c;
        // Replaces the account digit set above for all banks: here the beneficiary code is the
        // agreement number, so its digit must be the agreement's.
        t.Cedente.DigitoCodigoCedente = a.texto("DIGITO_NUMERO_CONVENIO_BOLETO");
        t.Convenio = zeros(c, 5);
        break;
    case 237:
        t.Cedente.CodigoCedente = c;
        t.Convenio = zeros(c, 7);
        break;
    case 756:
        // The agreement in 9 positions is followed by 11 blanks, which makes a field of 20
        // characters for an agreement of up to 9 digits.
        t.Cedente.CodigoCedente = zeros(c, 9) + QString(11, QLatin1Char(' '));
        t.Convenio = c.size() == 7 ? zeros(c, 7) : zeros(c, c.size() <= 4 ? 4 : 6);
        // Overrides the plain wallet with wallet and variation: wallet 1 and variation 2 give
        // 01/002.
        t.Carteira = carteira + QLatin1Char('/') + zeros(a.texto("VARIACAO_BOLETO"), 3);
        break;
    default:
        break;
    }
}

// The percentage is a whole number of percent: 2 on a title of 150.00 gives 3.00. The result is
// rounded here, before it becomes a money amount of the title.
double percentual_lote(double valor, double percentual) { return arredonda_valor(valor * percentual / 100); }

// Fills the template `t` with title `r` of account `a`.
void preenche_titulo_lote(const ContaCobranca& a, const LinhaLote& r, TgbTitulo& t) {
    // The same template serves title after title, so what belongs to one title must be written
    // again on every call. What the constructor alone sets, such as the occurrence, acceptance and
    // issue type, is left untouched.
    t.EspecieDocumento = especie_documento_boleto(a.texto("TIPO_DOCUMENTO_BOLETO"));
    dados_banco_lote(a, r.inteiro("NUMERO_DOCUMENTO_BOLETO"), t);
    // The payer pays the number the printed bars carry: that is the number the bank registers.
    if (const QString impresso = r.texto("NUMERO_BOLETO_BANCARIO"); !impresso.isEmpty()) {
        t.NossoNumero = impresso;
    }
    const QDate vencimento = r.valor("VENCIMENTO").asDate();
    const double valor = r.valor("VALOR").asDouble();
    t.DataDocumento = data_hora(r.valor("EMISSAO").asDate());
    t.DataVencimento = data_hora(vencimento);
    t.ValorDocumento = moeda(valor);
    // The blocks below write a date and an amount only when the account gives a number of days
    // above zero. Without this reset, values from an earlier batch would stay in the template
    // after the user switches to an account without those terms.
    t.DataProtesto = t.DataAbatimento = t.DataDesconto = t.DataMoraJuros = 0;
    t.ValorAbatimento = t.ValorDesconto = t.ValorMoraJuros = 0;
    if (a.inteiro("DIAS_PROTESTO_BOLETO") > 0) {
        t.DataProtesto = data_hora(vencimento.addDays(a.inteiro("DIAS_PROTESTO_BOLETO")));
    }
    if (a.inteiro("DIAS_ABATIMENTO_BOLETO") > 0) {
        t.DataAbatimento = data_hora(vencimento.addDays(-a.inteiro("DIAS_ABATIMENTO_BOLETO")));
        t.ValorAbatimento = moeda(percentual_lote(valor, a.real("PERCENTUAL_ABATIMENTO_BOLETO")));
    }
    // Rebate and discount count back from the due date, protest and interest count forward. Due on
    // 20 March with 5 discount days and 2 percent on 150.00, the discount date is 15 March and the
    // discount 3.00.
    if (a.inteiro("DIAS_DESCONTO_BOLETO") > 0) {
        t.DataDesconto = data_hora(vencimento.addDays(-a.inteiro("DIAS_DESCONTO_BOLETO")));
        t.ValorDesconto = moeda(percentual_lote(valor, a.real("PERCENTUAL_DESCONTO_BOLETO")));
    }
    if (a.inteiro("DIAS_JUROS_BOLETO") > 0) {
        t.DataMoraJuros = data_hora(vencimento.addDays(a.inteiro("DIAS_JUROS_BOLETO")));
        t.ValorMoraJuros = moeda(percentual_lote(valor, a.real("PERCENTUAL_JUROS_BOLETO")));
    }
    // The fine has no date of its own here, so it is written for every title and does not depend
    // on a number of days.
    t.ValorMulta = moeda(percentual_lote(valor, a.real("PERCENTUAL_MULTA_BOLETO")));

    const QString documento = extrai_somente_numeros(r.texto("CNPJ_CPF_CLIENTE"));
    t.Sacado.Nome = r.texto("NOME_CLIENTE");
    t.Sacado.Endereco.Rua = r.texto("ENDERECO_CLIENTE") + QStringLiteral(", Nº ") + r.texto("NUMERO_ENDERECO_CLIENTE");
    // Decided by the count of digits left after cleaning: a CPF has 11. Any other length counts as
    // a company, so the document must be stripped of punctuation before this test.
    t.Sacado.TipoInscricao = documento.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = documento;
    // Punctuation goes first and the cut comes after: 01310-100 becomes 01310100. Cutting first
    // would lose the last digit.
    t.Sacado.Endereco.CEP = extrai_somente_numeros(r.texto("CEP_CLIENTE")).left(8);
    t.Sacado.Endereco.Bairro = r.texto("BAIRRO_CLIENTE");
    t.Sacado.Endereco.Cidade = r.texto("CIDADE_CLIENTE");
    t.Sacado.Endereco.Estado = r.texto("ESTADO_CLIENTE").left(2);
    // Each line of the account's text becomes one instruction, with Windows or Unix line ends
    // alike. An empty text still gives a list with one empty line.
    t.DefineInstrucoes(a.texto("INSTRUCOES_BOLETO").split(QRegularExpression(QStringLiteral("\r?\n"))));
}

// The batch stops with the message; nothing is stamped.
struct ParadaLote {
    // Thrown inside grava_lote before its commit and caught in gera_lote, which deletes the
    // temporary file and shows this text. Throwing it after the commit would break the promise
    // that nothing is stamped.
    QString mensagem;
};

QString linhas_suporte() {
    return QStringLiteral("\r\r") + QStringLiteral("Entre em Contato com o Suporte Técnico: ") +
           fone_suporte_tecnico + QStringLiteral("\r") + QStringLiteral("Endereço de E-mail: ") +
           email_suporte_tecnico;
}

// The window itself. FormShow picks the account, filtra_boletos builds the list, btngerarClick
// leads through gera_lote to grava_lote, and btnestornarClick undoes a batch. conta_ must be
// loaded before any of these run, which is why everything starts from FormShow.
class Tfrmmov_gerar_lote_boleto_bancario : public ui::Janela {
public:
    explicit Tfrmmov_gerar_lote_boleto_bancario(QWidget* pai)
        : ui::Janela(pai), prov_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(kTelaLoteBoleto);
        setWindowTitle(kTituloLoteBoleto);
        titulo_tela_atual = kTituloLoteBoleto;
        carrega_dados_sessao();
        conta_selecionada = 0;
        titulos_.setProvider(&prov_);
        // Starting values of the template. The payment place, the document kind and both
        // registration types are overwritten for each title from the account and the client; the
        // occurrence, acceptance and issue type are set nowhere else.
        template_.TipoOcorrencia = toRemessaRegistrar;
        template_.LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
        template_.Cedente.TipoInscricao = tiPessoaJuridica;
        template_.Sacado.TipoInscricao = tiPessoaFisica;
        template_.AceiteDocumento = adNao;
        template_.EspecieDocumento = edDuplicataMercantil;
        template_.EmissaoBoleto = ebClienteEmite;
        monta();
        defineTecla(Qt::Key_F7, [this] { rbpendente_->click(); });
        defineTecla(Qt::Key_F8, [this] { rbgerado_->click(); });
        defineTecla(Qt::Key_F9, [this] { rbtodos_->click(); });
        // F11 runs the opening again: the account is asked for anew, and the filter and order
        // start over. Declining the account there closes the window, as it does at the first
        // opening.
        defineTecla(Qt::Key_F11, [this] { FormShow(); });
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            // The title of the current screen is a global shared by the windows. It is put back
            // after every window opened from here, otherwise it could keep naming the one just
            // closed.
            titulo_tela_atual = kTituloLoteBoleto;
        });
        defineTecla(Qt::Key_Delete, [] {}, Qt::ControlModifier);
        verificaAoMostrar({}, [this] { FormShow(); });
    }

    ~Tfrmmov_gerar_lote_boleto_bancario() override {
        // Pending marks and typed numbers are thrown away, and the list is closed while the grid
        // still exists, since Qt deletes the child widgets only after this body has run.
        if (titulos_.active()) {
            descarta();
            titulos_.close();
        }
    }

private:
    void monta() {
        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        painel_.monta(this, cabecalho);
        layout->addLayout(cabecalho);

        auto* modos = new QHBoxLayout;
        rbpendente_ = new QRadioButton(QStringLiteral("( F7 ) Filtrar os Boletos Pendentes"), this);
        rbpendente_->setObjectName(QStringLiteral("rbboleto_pendente"));
        rbgerado_ = new QRadioButton(QStringLiteral("( F8 ) Filtrar os Boletos Gerados"), this);
        rbgerado_->setObjectName(QStringLiteral("rbboleto_gerado"));
        rbtodos_ = new QRadioButton(QStringLiteral("( F9 ) Filtrar Todos os Boletos Bancários"), this);
        rbtodos_->setObjectName(QStringLiteral("rbtodos_boletos"));
        for (QRadioButton* r : {rbpendente_, rbgerado_, rbtodos_}) {
            modos->addWidget(r);
        }
        // The pending list always starts in boleto number order; the other two modes keep the
        // order last chosen. The handlers hang on clicked, not toggled, so pressing the button
        // already checked also reloads the list.
        connect(rbpendente_, &QRadioButton::clicked, this, [this] {
            executa([this] {
                indice_ = "IDXNUMERO_BOLETO_BANCARIO";
                filtra_boletos();
            });
        });
        connect(rbgerado_, &QRadioButton::clicked, this, [this] { executa([this] { filtra_boletos(); }); });
        connect(rbtodos_, &QRadioButton::clicked, this, [this] { executa([this] { filtra_boletos(); }); });
        layout->addLayout(modos);

        grade_ = nova_grade_titulos("dbcontas_receber", this);
        layout->addWidget(grade_);
        connect(grade_, &QTableView::doubleClicked, this, [this] { executa([this] { dbcontas_receberDblClick(); }); });
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        popup_ = new QMenu(this);
        item_popup(popup_, "pm_seleciona_registro", QStringLiteral("&2 - Selecionar o Título"),
                   [this] { pm_seleciona_registroClick(); });
        connect(grade_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { popup_->popup(grade_->viewport()->mapToGlobal(p)); });
        connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { executa([this, coluna] { dbcontas_receberTitleClick(coluna); }); });

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnfiltro", QStringLiteral("Filtro"), [this] { btnfiltroClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        btngerar_ = botao_janela(this, "btngerar", QStringLiteral("Gerar"), [this] { btngerarClick(); });
        botoes->addWidget(btngerar_);
        botoes->addWidget(botao_janela(this, "btnestornar", QStringLiteral("Estornar"), [this] { btnestornarClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
    }

    // ---- opening and the account

    void FormShow() {
        // The privilege is tested first, so a user without it is never asked for an account.
        if (!verifica_privilegio_tela(dm->Firebird, kTelaLoteBoleto, kTituloLoteBoleto) ||
            !seleciona_conta_cobranca(this, conta_)) {
            // Closed once its show is over: closing inside it would leave the modal loop running
            // with nothing on the screen.
            setEnabled(false);
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        titulo_tela_atual = kTituloLoteBoleto;
        conta_selecionada = conta_.codigo();
        painel_.mostra(conta_);
        // The company's setting "2" lets the user type batch numbers in the grid. It changes the
        // editable column, how the grid selects, the Enter key and the number the batch gets.
        digita_lote_ = dm->qryempresa.fieldByName("PERMITE_DIGITAR_LOTE_BOLETO").asString().trimmed() == QLatin1String("2");
        filtro_ = FiltroBoletos{};
        indice_ = "IDXVENCIMENTO";
        rbpendente_->setChecked(false);
        // click() raises clicked even when the button is already checked, so this both selects the
        // pending mode and loads the list for the account just chosen.
        rbpendente_->click();
    }

    ModoLote modo() const {
        // With no button checked the mode is Pendentes, so the query always has a mode condition.
        return rbgerado_->isChecked() ? ModoLote::Gerados : rbtodos_->isChecked() ? ModoLote::Todos : ModoLote::Pendentes;
    }

    // ---- the list

    void descarta() {
        // An edit still open is cancelled first; after that changeCount tells whether posted
        // changes remain. Nothing in this class applies these changes to the table: the stamp is a
        // separate UPDATE.
        titulos_.cancel();
        if (titulos_.changeCount() > 0) {
            titulos_.cancelUpdates();
        }
    }

    void filtra_boletos() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Boletos. Aguarde..."));
        const FimBarraProgresso fim;
        {
            // The pause covers closing, reopening and sorting the dataset, and ends with this
            // inner block, before the grid gets its selection mode and the focus.
            ui::FonteDados::Pausa pausa(titulos_);
            if (titulos_.active()) {
                descarta();
                titulos_.setIndexName({});
                titulos_.close();
            }
            // The SQL text must be set before the parameters, and the filter's condition and its
            // vincula belong together: the first adds the parameter names that the second fills.
            prov_.setSql(std::string(kSqlLoteBoleto) + condicao_modo(modo()) + filtro_.condicao().toStdString());
            prov_.param("EMPRESA") = empresa_atual;
            prov_.param("CONTA_BOLETO_BANCARIO") = conta_.codigo();
            filtro_.vincula(prov_);
            titulos_.open();
            // The orders are defined again after each open, before aplica_ordem_boletos selects
            // one of them by name.
            define_ordens_boletos(titulos_);
            // Done once, on the first load. The connection must come after ligaGrade, because a
            // view has no selection model until it has a model. Later reloads keep the same model,
            // so the handlers are not connected twice.
            if (!modelo_) {
                modelo_ = new ModeloOrdemAzul(titulos_, grade_);
                modelo_->defineMarca("SELECIONA_REGISTRO");
                ui::ligaGrade(grade_, modelo_);
                connect(grade_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                        [this](const QModelIndex& atual) { mantemColunaLote(atual); });
                grade_->installEventFilter(this);
            }
            const QString dinheiro = QStringLiteral(",0.00");
            // Set on every reload because digita_lote_ can change when another account is opened.
            // The last value of each entry makes the column read-only; only the batch number
            // column can be released for typing.
            modelo_->defineColunas({{"DOCUMENTO", QStringLiteral("Doc"), {}, true},
                                    {"NUMERO_DOCUMENTO", QStringLiteral("Número"), {}, true},
                                    {"PARCELA", QStringLiteral("Parc."), {}, true},
                                    {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                                    {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
                                    {"VALOR", QStringLiteral("Valor"), dinheiro, true},
                                    {"CLIENTE", QStringLiteral("Cliente"), {}, true},
                                    {"NOME_CLIENTE", QStringLiteral("Nome do Cliente"), {}, true},
                                    {"NUMERO_BOLETO_BANCARIO", QStringLiteral("Nº Boleto"), {}, true},
                                    {"NUMERO_LOTE_BOLETO_BANCARIO", QStringLiteral("Nº Lote"), {}, !digita_lote_},
                                    {"SELECIONA_REGISTRO", QString(QLatin1Char(' ')), {}, true}});
            aplica_ordem_boletos(titulos_, *modelo_, indice_);
            titulos_.first();
        }
        if (digita_lote_) {
            grade_->setSelectionBehavior(QAbstractItemView::SelectItems);
            grade_->setEditTriggers(QAbstractItemView::AllEditTriggers);
        } else {
            grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
            grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        }
        grade_->setFocus();
    }

    // Gives -1 until the first load has created the model.
    int colunaLote() const { return modelo_ ? modelo_->colunaDoCampo("NUMERO_LOTE_BOLETO_BANCARIO") : -1; }

    // Typing batch numbers, the cursor stays in their column.
    void mantemColunaLote(const QModelIndex& atual) {
        // Moving the index raises currentChanged again and calls this once more; the column test
        // then fails, which ends the recursion.
        if (digita_lote_ && atual.isValid() && atual.column() != colunaLote()) {
            grade_->setCurrentIndex(atual.sibling(atual.row(), colunaLote()));
        }
    }

    // Enter in the editable grid goes one row down, and past the last row to "Gerar".
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == grade_ && digita_lote_ && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                const int linha = grade_->currentIndex().row();
                // With ten rows, Enter on row index 8 goes to 9, and Enter on 9 moves the focus to
                // the button. Returning true consumes the key, so the grid does not act on it as
                // well.
                if (linha + 1 < modelo_->rowCount()) {
                    grade_->setCurrentIndex(modelo_->index(linha + 1, colunaLote()));
                } else {
                    btngerar_->setFocus();
                }
                return true;
            }
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

    // A current row whose NUMERO is below 1 or NULL also counts as an empty list, so the callers
    // can use the current row once this returns false.
    bool vazio() { return !titulos_.active() || titulos_.isEmpty() || titulos_.fieldByName("NUMERO").asInteger() < 1; }

    void dbcontas_receberTitleClick(int coluna) {
        if (!modelo_ || coluna < 0 || coluna >= static_cast<int>(modelo_->colunas().size())) {
            return;
        }
        const std::string indice =
            ordem_coluna_boleto(modelo_->colunas()[static_cast<std::size_t>(coluna)].campo, indice_, modo() == ModoLote::Pendentes);
        // An empty answer means the column offers no order, and the present one stays. The choice
        // is kept in indice_, so it survives a reload and also sets the order of titles in the
        // remittance.
        if (!indice.empty()) {
            indice_ = indice;
            aplica_ordem_boletos(titulos_, *modelo_, indice_);
        }
    }

    void pm_seleciona_registroClick() {
        if (vazio()) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Selecionados. Verifique..."));
            return;
        }
        const bool marcado = titulos_.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2");
        titulos_.edit();
        // The mark is "2" or NULL and the same command switches it both ways. linhas_do_lote looks
        // for exactly this "2".
        titulos_.fieldByName("SELECIONA_REGISTRO").setValue(marcado ? db::Value() : db::Value(QStringLiteral("2")));
        titulos_.post();
    }

    void dbcontas_receberDblClick() {
        if (!abre_baixa_titulo_boleto(titulos_, this)) {
            return;
        }
        titulo_tela_atual = kTituloLoteBoleto;
        // The window opened for the title may have left its own privileges in the global, so this
        // screen's are loaded again. The reload then shows what was done to the title, and drops
        // the marks.
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaLoteBoleto);
        filtra_boletos();
    }

    void btnfiltroClick() {
        // The dialog starts by clearing the filter: "Sair" leaves it cleared, though the list
        // shown stays until it is built again.
        FiltroBoletos f;
        const bool escolheu = escolhe_filtro_boletos(this, f);
        titulo_tela_atual = kTituloLoteBoleto;
        filtro_ = f;
        if (escolheu) {
            filtra_boletos();
        }
    }

    void btnlimparClick() {
        filtro_ = FiltroBoletos{};
        rbpendente_->setChecked(false);
        // Returns to the pending mode with an empty filter and reloads, which also discards marks
        // and typed numbers. The account stays the same.
        rbpendente_->click();
    }

    // ---- the batch

    // The rows the batch takes: the marked ones, or every listed one; in the list's order.
    std::vector<LinhaLote> linhas_do_lote() {
        // A number or mark still being edited is posted first, otherwise the copied rows would not
        // have it.
        if (titulos_.state() != db::ClientDataSet::State::Browse) {
            titulos_.post();
        }
        std::vector<LinhaLote> todas, marcadas;
        db::ClientDataSet cursor;
        // The rows are walked on a cloned cursor so the grid stays on its row: btngerarClick reads
        // the typed batch number from that row afterwards. The clone gets its own orders and the
        // same active one, so the titles follow the order on the screen.
        cursor.cloneCursor(titulos_);
        define_ordens_boletos(cursor);
        cursor.setIndexName(indice_);
        for (cursor.first(); !cursor.eof(); cursor.next()) {
            todas.emplace_back(cursor);
            if (cursor.fieldByName("SELECIONA_REGISTRO").asString() == QLatin1String("2")) {
                marcadas.emplace_back(cursor);
            }
        }
        // With 40 titles listed and 3 marked, the batch takes 3; with none marked it takes all 40.
        return marcadas.empty() ? todas : marcadas;
    }

    int numero_lote(db::Transaction& tx, int banco) {
        db::Statement trava(dm->Firebird,
                            "SELECT CADASTRO FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO WITH LOCK", &tx);
        trava.param("EMPRESA") = empresa_atual;
        trava.param("CADASTRO") = conta_.codigo();
        // Firebird locks a row of WITH LOCK when it is fetched, so the next() below is needed
        // although its result is not used. The lock lasts until the transaction ends, so two
        // workstations cannot work out the same number for the account at the same time.
        trava.execute();
        trava.next();
        trava.close();
        // Bank 237 numbers the batches of each day from 1.
        db::Statement s(dm->Firebird,
                        banco == 237 ? "SELECT COUNT(DISTINCT(NUMERO_LOTE_BOLETO_BANCARIO)) ULTIMO FROM MOV_CONTAS_RECEBER "
                                       "WHERE EMPRESA = :EMPRESA AND CONTA_BOLETO_BANCARIO = :CONTA "
                                       "AND NUMERO_LOTE_BOLETO_BANCARIO > 0 AND BOLETO_DATA_LOTE = :BOLETO_DATA_LOTE"
                                     : "SELECT MAX(NUMERO_LOTE_BOLETO_BANCARIO) ULTIMO FROM MOV_CONTAS_RECEBER "
                                       "WHERE EMPRESA = :EMPRESA AND CONTA_BOLETO_BANCARIO = :CONTA",
                        &tx);
        s.param("EMPRESA") = empresa_atual;
        s.param("CONTA") = conta_.codigo();
        if (banco == 237) {
            // The day is compared as midnight, the same form carimba writes. A time of day here
            // would match none of the stamped titles.
            s.param("BOLETO_DATA_LOTE") = db::Value(QDateTime(relogio().date(), QTime(0, 0)));
        }
        s.execute();
        // No earlier batch gives 0, so the first number is 1. With a highest batch of 57 the next
        // is 58; for bank 237, two different batches stamped today give 3.
        const int ultimo = s.next() && !s.fieldByName("ULTIMO").isNull() ? s.fieldByName("ULTIMO").asInteger() : 0;
        s.close();
        return ultimo + 1;
    }

    QString nome_arquivo(int banco, int lote) const {
        const QDate hoje = relogio().date();
        const QString dd = hoje.toString(QStringLiteral("dd")), mm = hoje.toString(QStringLiteral("MM"));
        // Agency and account keep only their digits: a name with "/" or blanks breaks the path.
        const QString agencia = extrai_somente_numeros(conta_.texto("AGENCIA"));
        const QString numero_conta = extrai_somente_numeros(conta_.texto("NUMERO_CONTA"));
        switch (banco) {
        case 237:
            // Batch 3 on 5 March gives CB050303.TST: day, month, then the batch number in two
            // positions.
            return QStringLiteral("CB") + dd + mm + zeros(QString::number(lote), 2) + QStringLiteral(".TST");
        case 756:
            return QStringLiteral("REM") + zeros(conta_.texto("NUMERO_CONVENIO_BOLETO"), 7) + QLatin1Char('-') + agencia +
                   numero_conta + QLatin1Char('-') + dd + mm + hoje.toString(QStringLiteral("yyyy")) + QStringLiteral(".rem");
        case 85:
            // Batch 12 gives Lote0012.txt.
            return QStringLiteral("Lote") + zeros(QString::number(lote), 4) + QStringLiteral(".txt");
        default:
            return QStringLiteral("Banco ") + zeros(QString::number(banco), 3) + QStringLiteral("   Agencia ") + agencia +
                   QLatin1Char('-') + extrai_somente_numeros(conta_.texto("DIGITO_AGENCIA")) + QStringLiteral("   Numero Conta ") +
                   numero_conta + QLatin1Char('-') + extrai_somente_numeros(conta_.texto("DIGITO_NUMERO_CONTA")) +
                   QStringLiteral("   Lote ") + zeros(QString::number(lote), 6) + QStringLiteral(".txt");
        }
    }

    // The stamp of one title, prepared once per batch.
    static constexpr const char* kSqlCarimbo =
        R"sql(UPDATE MOV_CONTAS_RECEBER SET NUMERO_LOTE_BOLETO_BANCARIO = :LOTE, BOLETO_DATA_LOTE = :DATA_LOTE
 WHERE EMPRESA = :EMPRESA AND CAIXA = :CAIXA AND DOCUMENTO = :DOCUMENTO AND CLIENTE = :CLIENTE AND NUMERO = :NUMERO
 AND SERIE = :SERIE AND PARCELA = :PARCELA AND CONTA_BOLETO_BANCARIO = :CONTA
 AND COALESCE(NUMERO_LOTE_BOLETO_BANCARIO, 0) = 0 AND COALESCE(NUMERO_DOCUMENTO_BOLETO, 0) = :NUMERO_DOCUMENTO_BOLETO
 AND VALOR = :VALOR AND VENCIMENTO = :VENCIMENTO)sql";

    // Stamps the title unless another workstation sent or changed it meanwhile.
    static void carimba(db::Statement& u, const LinhaLote& r, int conta, int lote, const QDate& hoje) {
        u.param("LOTE") = lote;
        u.param("DATA_LOTE") = db::Value(QDateTime(hoje, QTime(0, 0)));
        // The title's key plus the amount and due date as they were read. The batch number is left
        // out because the copied row may hold a typed one; the statement itself demands that the
        // stored number still be empty or 0.
        for (const char* c : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE", "PARCELA", "VALOR", "VENCIMENTO"}) {
            u.param(c) = r.valor(c);
        }
        u.param("CONTA") = conta;
        // Passed through inteiro so that NULL becomes 0 and equals the COALESCE in the statement;
        // a NULL parameter would match nothing.
        u.param("NUMERO_DOCUMENTO_BOLETO") = r.inteiro("NUMERO_DOCUMENTO_BOLETO");
        u.execute();
        // Zero rows means the title no longer matches what was read: already stamped, removed, or
        // with another amount or due date. A single such title stops the whole batch.
        if (u.rowsAffected() != 1) {
            throw ParadaLote{QStringLiteral("O Título ") + r.descricao() +
                             QStringLiteral(" foi Alterado por outro Usuário. O Lote não será Gerado.")};
        }
    }

    void btngerarClick() {
        if (vazio()) {
            mostra_mensagem(QStringLiteral("Não Existem Boletos a serem Gerados. Verifique..."));
            grade_->setFocus();
            return;
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Realmente Gerar o Lote dos Boletos Bancários ?"))) {
            return;
        }
        if (modo() != ModoLote::Pendentes) {
            mostra_mensagem(QStringLiteral("Somente é Possível Gerar Lote de Boletos Pendentes. Verifique..."));
            return;
        }
        // The account is read again, so changes made to it since the window opened reach the file.
        conta_.le(conta_.codigo());
        const int banco = conta_.inteiro("BANCO");
        if (!banco_com_remessa(banco)) {
            mostra_mensagem(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível")
                                .arg(conta_.texto("BANCO")));
            return;
        }
        const QString destino = conta_.texto("DIRETORIO_BOLETO");
        // mkpath also succeeds when the folder already exists. Both folders are checked before any
        // title is touched, since the copy to the account's folder happens only after the commit.
        if (destino.isEmpty() || !QDir().mkpath(destino)) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta do Arquivo de Remessa dos Boletos   ") +
                            destino + linhas_suporte());
            return;
        }
        const QString trabalho = QDir(diretorio_servidor).filePath(QStringLiteral("Boleto"));
        if (!QDir().mkpath(trabalho)) {
            mostra_mensagem(QStringLiteral("O Sistema não Conseguiu Criar a Pasta ") + trabalho + linhas_suporte());
            return;
        }
        const std::vector<LinhaLote> linhas = linhas_do_lote();
        QStringList invalidos;
        // All titles are checked before any is refused, so the user gets the full list of payers
        // to correct at once. One invalid payer holds back the whole batch.
        for (const LinhaLote& r : linhas) {
            const QString motivo = sacado_invalido(r);
            if (!motivo.isEmpty()) {
                invalidos << r.descricao() + QStringLiteral(": ") + motivo;
            }
        }
        if (!invalidos.isEmpty()) {
            mostra_mensagem(QStringLiteral("Existem Títulos com Dados do Sacado Inválidos Conforme Abaixo: ") +
                            QStringLiteral("\r\r") + invalidos.join(QLatin1Char('\r')) + QStringLiteral("\r\r") +
                            QStringLiteral("O Lote não será Gerado."));
            return;
        }
        // A number typed on the row under the cursor names the file.
        const int digitado = digita_lote_ && titulos_.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger() > 0
                                 ? titulos_.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger()
                                 : 0;
        gera_lote(linhas, banco, digitado, trabalho, destino);
        // Runs after success and failure alike: stamped titles leave the pending list, and after a
        // refusal the list shows the stored state again, without marks and typed numbers.
        filtra_boletos();
    }

    // The file is written under a temporary name and takes its own only once the titles are
    // stamped and committed: a batch refused leaves no file to send. Another workstation
    // generating for the account holds its row: this batch waits, then runs again afresh.
    void gera_lote(const std::vector<LinhaLote>& linhas, int banco, int digitado, const QString& trabalho,
                   const QString& destino) {
        inicia_barra_progresso(0, QStringLiteral("Gerando o Lote dos Boletos. Aguarde..."));
        const FimBarraProgresso fim;
        const auto inicio = std::chrono::steady_clock::now();
        QString temporario;
        // Only a lock conflict comes back here; success and every other failure leave through a
        // return. Each turn calls grava_lote anew, with a new transaction and a newly calculated
        // batch number.
        for (;;) {
            try {
                grava_lote(linhas, banco, digitado, trabalho, destino, temporario);
                return;
            } catch (const ParadaLote& p) {
                // grava_lote fills this name before it writes the file, so the leftovers can be
                // found from here. If it fails earlier on the first try, the name is empty and
                // nothing is removed.
                QFile::remove(temporario);
                mostra_mensagem(p.mensagem);
            } catch (const ErroBoleto& e) {
                QFile::remove(temporario);
                mostra_erro(QString::fromUtf8(e.what()));
            } catch (const db::Error& e) {
                QFile::remove(temporario);
                // The limit counts from the first try, not from the last: a conflict reported 40
                // seconds after the start is tried again, one after 61 seconds is shown to the
                // user.
                if (e.isLockConflict() && std::chrono::steady_clock::now() - inicio < std::chrono::seconds(60)) {
                    continue;
                }
                mostra_erro(e);
            }
            return;
        }
    }

    void grava_lote(const std::vector<LinhaLote>& linhas, int banco, int digitado, const QString& trabalho,
                    const QString& destino, QString& temporario) {
        const QDate hoje = relogio().date();
        db::TransactionOptions opcoes;
        opcoes.wait = true;
        opcoes.lockTimeout = 10;
        db::Transaction tx(dm->Firebird, opcoes);
        tx.start();
        // A typed number is used as it is, and numero_lote with its lock on the account is then
        // skipped. The number must be known before the file name, which contains it for most of
        // the banks.
        const int lote = digitado > 0 ? digitado : numero_lote(tx, banco);
        const QString nome = nome_arquivo(banco, lote);
        const QString final = QDir(trabalho).filePath(nome);
        temporario = final + QStringLiteral(".gerando");
        // The remittance object belongs to the window and outlives a batch. Without clearing it, a
        // second batch or a repeated try would send the earlier titles again.
        cobranca_.Titulos.Clear();
        cobranca_.DataArquivo = data_hora(relogio());
        // Bank 237 receives the 400-position layout, the other accepted banks the 240-position
        // one.
        cobranca_.LayoutArquivo = banco == 237 ? laCNAB400 : laCNAB240;
        cobranca_.NomeArquivo = temporario;
        cobranca_.NumeroArquivo = lote;
        db::Statement carimbo(dm->Firebird, kSqlCarimbo, &tx);
        for (const LinhaLote& r : linhas) {
            preenche_titulo_lote(conta_, r, template_);
            // A copy is added because the template is filled again for the next title; sharing it
            // would leave every entry with the data of the last one.
            cobranca_.Titulos.AdicionaCopia(template_);
            // When typing is allowed, a title keeps its own number. With 12 typed on the current
            // row, 15 on another and nothing on a third, the file is batch 12 and the stamps are
            // 12, 15 and 12.
            const int proprio = digita_lote_ ? r.inteiro("NUMERO_LOTE_BOLETO_BANCARIO") : 0;
            carimba(carimbo, r, conta_.codigo(), proprio > 0 ? proprio : lote, hoje);
        }
        // The file is written while the stamps are still uncommitted, so a failure here undoes
        // them. Its existence is tested as well as the result, because a commit without a file
        // would mark titles as sent that no bank received.
        if (!cobranca_.GeraArquivoRemessa() || !QFile::exists(temporario)) {
            throw ParadaLote{QStringLiteral("O Arquivo de Remessa não foi Gerado. O Lote não será Gerado.")};
        }
        // From here on the batch counts as generated. The steps below only move files, and their
        // failures tell the user where the file is instead of throwing.
        tx.commit();
        const QString copia = QDir(destino).filePath(nome);
        // QFile::rename does not overwrite an existing file, so an older one of the same name is
        // removed first. QFile::copy behaves the same way, hence the removal of copia below.
        QFile::remove(final);
        if (!QFile::rename(temporario, final)) {
            mostra_mensagem(QStringLiteral("O Lote foi Gerado, mas o Arquivo de Remessa ficou em ") + temporario +
                            QStringLiteral(". Renomeie-o para ") + nome + QStringLiteral(" e Copie-o para ") + destino);
            return;
        }
        QFile::remove(copia);
        if (!QFile::copy(final, copia)) {
            mostra_mensagem(QStringLiteral("O Lote foi Gerado, mas o Arquivo de Remessa não foi Copiado para a Pasta ") +
                            destino + QStringLiteral(". O Arquivo está em ") + final);
            return;
        }
        // Said without asking for a click: the box closes by itself.
        mostra_mensagem(QStringLiteral("Lote Nº %1 Gravado com Sucesso: %2 Boleto(s) no Arquivo de Remessa %3.")
                            .arg(lote)
                            .arg(linhas.size())
                            .arg(QDir::toNativeSeparators(copia)),
                        false, kSegundosAviso);
    }

    // Every title of the batch on this account goes back to pending, whatever the list shows.
    void btnestornarClick() {
        // The batch to undo is the one on the current row. NULL reads as no batch, so pending
        // titles stop here.
        if (vazio() || titulos_.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger() <= 0) {
            mostra_mensagem(QStringLiteral("Não Existem Lotes a serem Estornados. Verifique..."));
            return;
        }
        const int lote = titulos_.fieldByName("NUMERO_LOTE_BOLETO_BANCARIO").asInteger();
        // Number and date are taken before the question is asked, so the update uses the batch
        // named in the message.
        const db::Value data = titulos_.fieldByName("BOLETO_DATA_LOTE").value();
        if (!mostra_confirmacao(QStringLiteral("Tem certeza que deseja estornar TODO O LOTE nº ") + QString::number(lote) +
                                QStringLiteral("?"))) {
            return;
        }
        const int banco = conta_.inteiro("BANCO");
        try {
            db::Transaction tx(dm->Firebird);
            tx.start();
            // Bank 237's numbers restart every day: its batch is the number of that day.
            db::Statement u(dm->Firebird,
                            std::string("UPDATE MOV_CONTAS_RECEBER SET NUMERO_LOTE_BOLETO_BANCARIO = NULL, BOLETO_DATA_LOTE = NULL "
                                        "WHERE EMPRESA = :EMPRESA AND CONTA_BOLETO_BANCARIO = :CONTA "
                                        "AND NUMERO_LOTE_BOLETO_BANCARIO = :LOTE") +
                                (banco == 237 && !data.isNull() ? " AND BOLETO_DATA_LOTE = :DATA_LOTE" : ""),
                            &tx);
            u.param("EMPRESA") = empresa_atual;
            u.param("CONTA") = conta_.codigo();
            u.param("LOTE") = lote;
            // The same condition that adds the date to the statement: the parameter exists only
            // when that clause does. For bank 237, undoing batch 2 of one day leaves batch 2 of
            // other days stamped.
            if (banco == 237 && !data.isNull()) {
                u.param("DATA_LOTE") = data;
            }
            u.execute();
            tx.commit();
        } catch (const db::Error& e) {
            mostra_erro(e);
        }
        // Also runs after an error: the filter is cleared and the pending list loaded, where the
        // titles just released show up again.
        btnlimparClick();
    }

    // Declared before titulos_, which holds a pointer to it: members are destroyed in reverse
    // order, so the dataset goes first.
    db::Provider prov_;
    db::ClientDataSet titulos_;
    // This pointer and the widget pointers below are not deleted here; their Qt parents own them.
    // modelo_ stays null until the first load, and the methods that can run earlier test for that.
    ModeloOrdemAzul* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
    QMenu* popup_ = nullptr;
    QRadioButton *rbpendente_ = nullptr, *rbgerado_ = nullptr, *rbtodos_ = nullptr;
    QPushButton* btngerar_ = nullptr;
    PainelContaCobranca painel_;
    ContaCobranca conta_;
    FiltroBoletos filtro_;
    std::string indice_ = "IDXVENCIMENTO";
    bool digita_lote_ = false;
    // Shared by all titles of all batches in this window; preenche_titulo_lote rewrites it before
    // each copy.
    TgbTitulo template_;
    TgbCobranca cobranca_;
};

}  // namespace
}  // namespace lote_boleto

void registra_tela_gerar_lote_boleto_bancario() {
    // Registers the screen under the same name that the privilege check uses, so the two must
    // change together. The factory builds a new window on each call and hands its ownership to the
    // caller.
    registerScreen(lote_boleto::kTelaLoteBoleto, lote_boleto::kTituloLoteBoleto,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<lote_boleto::Tfrmmov_gerar_lote_boleto_bancario>(pai);
                   });
}

}  // namespace zx::bancario
