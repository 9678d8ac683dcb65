/*
 * Keeps the borderô of discounted receivable titles: a header with situation, date and account,
 * and a grid of title rows. A complete key typed into a row, or a title picked from the list,
 * loads that title's dates, value and client. On saving, antesGravar checks the rows and collects
 * them in titulos_, which the handler set by ligaGravacao then uses to mark each title and credit
 * the account inside the same transaction. Deletion runs through that handler too, with a
 * reversing debit and the titles freed. A saved borderô is not altered, only deleted. Picking a
 * title passes data through program-wide variables, so their order of reset and reading matters.
 */
#include "finance/banking/umov_bordero.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/umov_contas_receber_lista_titulos.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/estado_consulta.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <set>
#include <tuple>
#include <utility>

namespace zx::bancario {
namespace bordero {

// Also names the screen in registra_tela_bordero and for the header codes, so the three uses have
// to stay the same text.
const QString kTelaBordero = QStringLiteral("frmmov_bordero");
const QString kTituloBordero = QStringLiteral("Emissão do Borderô...");
const QString kTipoBordero = QStringLiteral("Desconto Duplicata");
const QString kItemBordero = QStringLiteral("Borderô");

// The LEFT JOINs keep the header readable when its situation or account no longer exists; the
// descriptions are then null. NOME_BANCO is not read here: it comes with the lookup of the CONTA
// code.
const char* const kSqlBordero =
    R"sql(SELECT B.*, CAST(S.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_SITUACAO,
       CAST(C.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA
  FROM MOV_BORDERO B
  LEFT JOIN CAD_SITUACAO_TITULO S ON S.EMPRESA = B.EMPRESA AND S.CADASTRO = B.SITUACAO_TITULO
  LEFT JOIN CAD_CONTA C ON C.EMPRESA = B.EMPRESA AND C.CADASTRO = B.CONTA
 WHERE B.EMPRESA = :EMPRESA AND B.CADASTRO = :CADASTRO)sql";

// The title's series is text; the row keeps it as a number.
const char* const kSqlItensBordero =
    R"sql(SELECT I.*, CAST(P.NOME AS VARCHAR(80)) AS NOME_CLIENTE, R.EMISSAO, R.VENCIMENTO, R.VALOR
  FROM MOV_IT_BORDERO I
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = I.CLIENTE
  LEFT JOIN MOV_CONTAS_RECEBER R ON R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO
        AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = CAST(I.SERIE AS VARCHAR(10))
        AND R.PARCELA = I.PARCELA
 WHERE I.EMPRESA = :EMPRESA AND I.CADASTRO = :CADASTRO
 ORDER BY I.SEQ)sql";

// Shared by the title's SELECT and UPDATE, so both must call the table R. It starts with a space
// because it is appended straight after their text, and its seven parameters are the ones
// parametros_titulo fills.
const char* const kFiltroTitulo =
    R"sql( WHERE R.EMPRESA = :EMPRESA AND R.CAIXA = :CAIXA AND R.DOCUMENTO = :DOCUMENTO AND R.CLIENTE = :CLIENTE
   AND R.NUMERO = :NUMERO AND R.SERIE = :SERIE AND R.PARCELA = :PARCELA)sql";

// The columns are read by position: 0 to 2 and 5 in valida_titulo_bordero, 3 and 4 in antesGravar.
// Reordering them here means changing both. COALESCE lets the balance and borderô number be read
// without a null test; VALOR can still come back null.
const char* const kSqlTitulo =
    R"sql(SELECT R.EMISSAO, R.VENCIMENTO, R.VALOR, COALESCE(R.SALDO, 0), COALESCE(R.BORDERO_NUMERO, 0),
       CAST(P.NOME AS VARCHAR(80))
  FROM MOV_CONTAS_RECEBER R
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE)sql";

// Only a title still in no borderô and with a balance takes this one: a title another
// workstation put into its borderô meanwhile changes no row, and the save stops.
const char* const kSqlMarcaTitulo =
    R"sql(UPDATE MOV_CONTAS_RECEBER R SET
       BORDERO_NUMERO  = :BORDERO_NUMERO,
       BORDERO_BANCO   = :BORDERO_BANCO,
       BORDERO_CONTA   = :BORDERO_CONTA,
       SITUACAO_TITULO = :SITUACAO_TITULO)sql";

// Added to the UPDATE alone, after kFiltroTitulo. It repeats antesGravar's test at the moment of
// writing, when the answer may have changed. A null balance fails the comparison, so such a title
// is not taken either.
const char* const kCondicaoLivre = " AND COALESCE(R.BORDERO_NUMERO, 0) = 0 AND R.SALDO > 0";

// Only the titles still carrying this borderô are freed.
const char* const kSqlLiberaTitulos =
    R"sql(UPDATE MOV_CONTAS_RECEBER R SET BORDERO_NUMERO = 0, BORDERO_BANCO = 0, BORDERO_CONTA = 0
 WHERE R.EMPRESA = :EMPRESA AND R.BORDERO_NUMERO = :CADASTRO
   AND EXISTS (SELECT 1 FROM MOV_IT_BORDERO I
                WHERE I.EMPRESA = R.EMPRESA AND I.CADASTRO = :CADASTRO AND I.CAIXA = R.CAIXA
                  AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO
                  AND CAST(I.SERIE AS VARCHAR(10)) = R.SERIE AND I.PARCELA = R.PARCELA))sql";

// Has to run after kSqlLiberaTitulos, whose EXISTS finds the titles through these very rows.
const char* const kSqlApagaItens =
    "DELETE FROM MOV_IT_BORDERO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO";

// The bank is taken from the account, because the borderô's header holds only the account's code.
const char* const kSqlBancoConta =
    "SELECT COALESCE(BANCO, 0) FROM CAD_CONTA WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO";

// SEQ and SALDO, of the line and of the account, are the statement's own triggers' to give.
const char* const kSqlLinhaBordero =
    R"sql(INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, CAIXA, DOCUMENTO, NUMERO, SERIE, PARCELA, DATA,
       HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO)
VALUES (:EMPRESA, :CONTA, 0, '001', 'BO', :NUMERO, '1', 1, :DATA, :HISTORICO, NULL, :DEBITO, :CREDITO, 0))sql";

// Works for any statement that carries kFiltroTitulo. The company is always the session's, never
// part of the title's key in TituloBordero.
void parametros_titulo(db::Statement& st, const Tfrmmov_bordero::TituloBordero& t) {
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = t.caixa;
    st.param("DOCUMENTO") = t.documento;
    st.param("CLIENTE") = t.cliente;
    st.param("NUMERO") = t.numero;
    st.param("SERIE") = t.serie;
    st.param("PARCELA") = t.parcela;
}

// Writes one line to the account's statement within the caller's transaction. Borderô 12 with a
// total of 1500.00 gives a credit of 1500.00 when saved and, with estorno, a debit of 1500.00 when
// deleted, so the two cancel out. The date is the day of the posting, not the borderô's EMISSAO.
void lanca_bordero(db::Transaction* tx, int conta, int numero, double total, bool estorno) {
    db::Statement st(dm->Firebird, kSqlLinhaBordero, tx);
    st.param("EMPRESA") = empresa_atual;
    st.param("CONTA") = conta;
    st.param("NUMERO") = numero;
    st.param("DATA") = relogio().date();
    st.param("HISTORICO") =
        (estorno ? QStringLiteral("Cancelamento Bordero ") : QStringLiteral("Bordero ")) +
        QString::number(numero);
    // The total comes in positive and estorno picks the side; the other side is stored as zero,
    // not null.
    st.param("DEBITO") = estorno ? total : 0.0;
    st.param("CREDITO") = estorno ? 0.0 : total;
    st.execute();
    st.close();
}

// Describes the two codes typed in the header, situation and account: how each is looked up and
// which header columns its result fills.
std::vector<forms::MembroCodigo> membros_bordero() {
    using forms::MembroCodigo;
    MembroCodigo situacao = MembroCodigo::de("situacao_titulo", "SITUACAO_TITULO",
                                             "SELECT CADASTRO, DESCRICAO FROM CAD_SITUACAO_TITULO "
                                             "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    situacao.semente = "DESCRICAO_SITUACAO";
    situacao.consulta = "frmcons_situacao_titulo";
    situacao.cadastro = "frmcad_situacao_titulo";
    situacao.preenche = {{"DESCRICAO_SITUACAO", "DESCRICAO"}};
    MembroCodigo conta =
        MembroCodigo::de("conta", "CONTA",
                         "SELECT C.CADASTRO, C.DESCRICAO, C.TIPO_CONTA, CAST(B.NOME AS "
                         "VARCHAR(50)) AS NOME_BANCO FROM CAD_CONTA C "
                         "LEFT JOIN CAD_BANCO B ON B.CADASTRO = C.BANCO WHERE C.EMPRESA = :EMPRESA "
                         "AND C.CADASTRO = :CADASTRO");
    conta.semente = "DESCRICAO_CONTA";
    conta.consulta = "frmcons_conta";
    conta.cadastro = "frmcad_conta";
    conta.preenche = {{"DESCRICAO_CONTA", "DESCRICAO"}, {"NOME_BANCO", "NOME_BANCO"}};
    // A returned text refuses the account and nullopt accepts it. The test reads TIPO_CONTA from
    // the row found, so that column must stay in the SELECT above even though no field shows it.
    conta.teste = [](const forms::LinhaCodigo& l, bool,
                     db::ClientDataSet&) -> std::optional<QString> {
        if (forms::coluna_linha(l, "TIPO_CONTA") != QLatin1String("Conta Corrente")) {
            return QStringLiteral(
                "A Conta Selecionada não é do Tipo \"Conta Corrente\". Verifique...");
        }
        return std::nullopt;
    };
    return {situacao, conta};
}

// The list is built on the first call and kept for the rest of the run, so the reference handed
// out stays valid.
const std::vector<forms::MembroCodigo>& referencias_bordero() {
    static const std::vector<forms::MembroCodigo> lista = membros_bordero();
    return lista;
}

// The title a row names, as typed (blank and 0 where nothing is).
Tfrmmov_bordero::TituloBordero titulo_da_linha(db::ClientDataSet& l) {
    const auto texto = [&l](const char* c) {
        return l.fieldByName(c).isNull() ? QString() : l.fieldByName(c).asString().trimmed();
    };
    const auto inteiro = [&l](const char* c) {
        return l.fieldByName(c).isNull() ? 0 : l.fieldByName(c).asInteger();
    };
    // The values follow the field order of TituloBordero. The series passes through an integer and
    // back to text, so it has no leading zeros, and a null one gives "0", which
    // valida_titulo_bordero treats as not typed.
    return {texto("CAIXA"),     texto("DOCUMENTO"),
            inteiro("NUMERO"),  QString::number(inteiro("SERIE")),
            inteiro("PARCELA"), inteiro("CLIENTE")};
}

bool editando_linha(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit ||
           ds.state() == db::ClientDataSet::State::Insert;
}

}  // namespace bordero

using namespace bordero;

// Names the title in the refusal messages. Box 001, document DP, number 15, series 1, instalment 2
// and client 30 read "001/DP Nº 15 Série 1 Parcela 2 do Cliente 30".
QString Tfrmmov_bordero::TituloBordero::descricao() const {
    return caixa + QStringLiteral("/") + documento + QStringLiteral(" Nº ") +
           QString::number(numero) + QStringLiteral(" Série ") + serie +
           QStringLiteral(" Parcela ") + QString::number(parcela) + QStringLiteral(" do Cliente ") +
           QString::number(cliente);
}

// The result is an argument of the base class's constructor, so this runs before the window's own
// members exist and must not use them.
forms::DeclaracaoJanelaMovimento Tfrmmov_bordero::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaBordero;
    d.registro.tabela = "MOV_BORDERO";
    d.registro.chave = {"EMPRESA", "CADASTRO"};
    d.registro.detalhes = {"MOV_IT_BORDERO"};
    // Queries and tables of the details are matched by position: this is the query for
    // MOV_IT_BORDERO, and detail 0 throughout the window.
    d.registro.sql_detalhes = {kSqlItensBordero};
    d.registro.sql_cabecalho = kSqlBordero;
    d.registro.numero_gerador = true;
    d.titulo = kTituloBordero;
    d.rotulo_numero = QStringLiteral("Cadastro");
    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbreceber");
    // Positions matter here: ligaLinhas opens the title list from column 0 and tests column 1 for
    // Enter on the document, while the cursor rule below sends columns 6 to 8 on to 9. Inserting
    // or moving a column means adjusting all three.
    g.colunas = {{"CAIXA", QStringLiteral("Caixa")},
                 {"DOCUMENTO", QStringLiteral("Doc")},
                 {"NUMERO", QStringLiteral("Número")},
                 {"SERIE", QStringLiteral("Serie")},
                 {"PARCELA", QStringLiteral("Parc.")},
                 {"CLIENTE", QStringLiteral("Cliente")},
                 {"NOME_CLIENTE", QStringLiteral("Razão Social/Nome do Cliente"), {}, true},
                 {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                 {"VENCIMENTO", QStringLiteral("Vencimento"), {}, true},
                 {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00"), true}};
    // The title's own columns are only shown: the cursor passes them by.
    g.salto = [](int c) { return c >= 6 && c < 9 ? 9 : c; };
    g.pergunta_exclusao = [](db::ClientDataSet&) {
        return QStringLiteral("Desejas Realmente Excluir o Titulo Selecionado do Borderô ?");
    };
    g.totais = {{"VALOR", "TOTAL", 2}};
    d.grades = {g};
    d.item = kItemBordero;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que o Borderô não foi Salvo.\r\rDesejas Realmente Sair da Tela e "
        "Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados do Borderô foram Alterados.\r\rDesejas Realmente Sair da "
        "Tela e Desfazer "
        "as Alterações ?");
    return d;
}

// The widgets come first, then the row handlers, then the save handler. Both kinds of handler wrap
// whatever the base class has already installed, so they can only be set once it is built.
Tfrmmov_bordero::Tfrmmov_bordero(QWidget* pai) : forms::JanelaMovimento(declara(), pai) {
    carrega_dados_sessao();
    montaTela();
    ligaLinhas();
    ligaGravacao();
}

Tfrmmov_bordero::~Tfrmmov_bordero() = default;

void Tfrmmov_bordero::montaTela() {
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    auto* campos = new QVBoxLayout;
    campos->setSpacing(2);
    adicionaLinha(
        campos,
        {{ui::edit("edtsituacao_titulo", QStringLiteral("Situação"), "SITUACAO_TITULO", 70)
              .obrigatorio(),
          ui::edit("edtdescricao_situacao", QStringLiteral("Descrição da Situação do Titulo"),
                   "DESCRICAO_SITUACAO", 300),
          ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90)
              .comFormato(data)
              .obrigatorio(),
          ui::edit("edttotal", QStringLiteral("R$ Total"), "TOTAL", 100)
              .comFormato({QStringLiteral("0.00"), QStringLiteral("0.00"), {}})},
         {QStringLiteral("edtsituacao_titulo")}});
    adicionaLinha(
        campos, {{ui::edit("edtconta", QStringLiteral("Conta Corrente"), "CONTA", 70).obrigatorio(),
                  ui::edit("edtdescricao_conta", QStringLiteral("Descrição da Conta Corrente"),
                           "DESCRICAO_CONTA", 300),
                  ui::edit("edtnome_banco", QStringLiteral("Nome do Banco"), "NOME_BANCO", 300)},
                 {QStringLiteral("edtconta")}});
    layoutJanela()->insertLayout(2, campos);
    // These four are filled by lookups or by the sum of the rows. Read-only stops typing and
    // NoFocus makes Tab and the mouse pass them by.
    for (const char* nome :
         {"edtdescricao_situacao", "edtdescricao_conta", "edtnome_banco", "edttotal"}) {
        if (auto* e = qobject_cast<QLineEdit*>(campo(QString::fromLatin1(nome)))) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
    }
    btnexcluir_ = botao("btnexcluir", QStringLiteral("Excluir"));
    layoutBotoes()->insertWidget(2, btnexcluir_);
    connect(btnexcluir_, &QPushButton::clicked, this,
            [this] { executa([this] { btnexcluirClick(); }); });

    // The condition is a function, so edit mode and the right to save are judged when it is called
    // and not once at construction.
    codigos_ = new forms::CodigosCabecalho(
        this, cabecalho(), [this] { return emEdicao() && permite_gravar_tela; }, kTelaBordero);
    codigos_->instala(referencias_bordero());
    liga_teclas_consulta_movimento(*this);
}

// The key columns typed into a row are upper-cased and the row is filled from its title.
void Tfrmmov_bordero::ligaLinhas() {
    db::ClientDataSet& linhas = registro().detalhe(0);
    // Needs the open dataset, since the handlers sit on its fields. It is therefore called for a
    // dataset already open and again after each opening; on a closed one it does nothing.
    const auto liga = [this](db::ClientDataSet& l) {
        if (!l.active()) {
            return;
        }
        for (const char* coluna : {"CAIXA", "DOCUMENTO"}) {
            // This handler takes over storing the typed text, so it must set or clear the field
            // itself. It then tries the title, which is looked up only once all six key parts are
            // present, in whatever order they were typed.
            l.fieldByName(coluna).onSetText = [this](db::Field& f, const QString& t) {
                const QString v = t.trimmed().toUpper();
                v.isEmpty() ? f.clear() : f.setValue(v);
                valida_titulo_bordero();
            };
        }
        for (const char* coluna : {"NUMERO", "SERIE", "PARCELA", "CLIENTE"}) {
            l.fieldByName(coluna).onSetText = [this](db::Field& f, const QString& t) {
                const QString v = t.trimmed();
                // The leading zero keeps plain digits as they are: "12" becomes "012" and gives
                // 12. Text that is not a whole number, such as "1a", or a signed "-5", which turns
                // into "0-5", gives 0, and valida_titulo_bordero takes that as missing.
                v.isEmpty() ? f.clear() : f.setValue((QStringLiteral("0") + v).toInt());
                valida_titulo_bordero();
            };
        }
    };
    // The handler already there is captured before it is replaced and runs first, so the base
    // window's own work on opening is kept. The other hooks below follow the same pattern.
    linhas.afterOpen = [liga, antes = linhas.afterOpen](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        liga(l);
    };
    liga(linhas);
    // The lock is requested before a row is stored, so a saved borderô is held from its first
    // changed row on.
    linhas.beforePost = [this, antes = linhas.beforePost](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        trava_registro_bordero();
    };
    linhas.beforeDelete = [this, antes = linhas.beforeDelete](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        trava_registro_bordero();
    };
    // Enter on "Doc" of the empty row being added: the titles are done, on to "Gravar".
    grade(0).tecla = [this, antes = grade(0).tecla](int k, Qt::KeyboardModifiers mods) {
        // True means the key has been dealt with. When the earlier handler takes it, nothing here
        // runs.
        if (antes && antes(k, mods)) {
            return true;
        }
        db::ClientDataSet& l = registro().detalhe(0);
        const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier;
        // Only a row still being inserted counts: Enter on the document of an existing row keeps
        // its normal effect.
        if (!enter || tabela(0)->currentIndex().column() != 1 ||
            l.state() != db::ClientDataSet::State::Insert) {
            return false;
        }
        const TituloBordero t = titulo_da_linha(l);
        if (!t.caixa.isEmpty() || !t.documento.isEmpty()) {
            return false;
        }
        // Drops the pending empty row first, so that moving to the button leaves no blank line
        // behind.
        l.cancel();
        focaCampo(QStringLiteral("btngravar"));
        return true;
    };
    // F4 in the title's first column opens the list (the declaration is the window's own copy).
    forms::DeclaracaoGradeMovimento& g =
        const_cast<forms::DeclaracaoGradeMovimento&>(declaracao().grades[0]);
    g.consulta[0] = [this] { dbreceberEditButtonClick(); };
}

// Locks a stored borderô at the first change and does nothing on later calls. One not yet saved is
// left out, as it has no stored record to hold.
void Tfrmmov_bordero::trava_registro_bordero() {
    if (registro().estado() == forms::RegistroJanelaMovimento::Estado::Gravado &&
        !registro().bloqueado()) {
        bloqueiaRegistro();
    }
}

// Loads the title's dates, value and client name into the current row. It returns without a
// message while any key part is blank or below 1, because it runs after each typed column. Balance
// and membership of another borderô are not judged here but in antesGravar.
void Tfrmmov_bordero::valida_titulo_bordero() {
    db::ClientDataSet& l = registro().detalhe(0);
    const TituloBordero t = titulo_da_linha(l);
    if (t.caixa.isEmpty() || t.documento.isEmpty() || t.numero < 1 || t.serie.toInt() < 1 ||
        t.parcela < 1 || t.cliente < 1) {
        return;
    }
    db::Statement st(dm->Firebird, std::string(kSqlTitulo) + kFiltroTitulo);
    parametros_titulo(st, t);
    st.execute();
    // An unknown title empties the key as well as the shown columns. The row then looks untouched,
    // and antesGravar deletes such rows instead of refusing the save.
    if (!st.next()) {
        st.close();
        for (const char* c : {"CAIXA", "DOCUMENTO", "NUMERO", "SERIE", "PARCELA", "CLIENTE",
                              "NOME_CLIENTE", "EMISSAO", "VENCIMENTO", "VALOR"}) {
            l.fieldByName(c).clear();
        }
        return;
    }
    l.fieldByName("EMISSAO").setValue(st.field(0));
    l.fieldByName("VENCIMENTO").setValue(st.field(1));
    // A null value becomes 0.0, so the row shows a number.
    l.fieldByName("VALOR").setValue(st.field(2).isNull() ? db::Value(0.0) : st.field(2));
    l.fieldByName("NOME_CLIENTE").setValue(st.field(5));
    st.close();
}

// Sums VALOR over all rows into the header's TOTAL. The walk moves the grid's own cursor, so the
// current row is remembered and put back afterwards.
void Tfrmmov_bordero::totaliza_bordero() {
    db::ClientDataSet& l = registro().detalhe(0);
    db::ClientDataSet& c = cabecalho();
    double soma = 0;
    const int atual = l.recNo();
    for (l.first(); !l.eof(); l.next()) {
        soma += l.fieldByName("VALOR").isNull() ? 0.0 : l.fieldByName("VALOR").asFloat();
    }
    // With no current row there is no position to return to.
    if (atual > 0) {
        l.setRecNo(atual);
    }
    // The header must be in an editing state before TOTAL is set. The post is left to the caller,
    // as antesGravar does.
    if (!editando_linha(c)) {
        c.edit();
    }
    // Rounds once, on the finished sum, so that the rounding of single rows does not add up.
    c.fieldByName("TOTAL").setValue(arredonda_valor(soma));
}

// Opens the title list and copies the chosen title into the grid. The two windows talk through
// global variables: they are cleared before the call, and cliente_selecionado still at 0
// afterwards means nothing was chosen.
void Tfrmmov_bordero::dbreceberEditButtonClick() {
    if (!emEdicao()) {
        return;
    }
    // The list returns the title's number in the same variable that the caller may be using, so
    // the old content is kept here.
    const int numeroChamador = numero_documento;
    texto_retorno.clear();
    codigo_retorno = 0;
    filtro_relatorio.clear();
    origem_dados = QStringLiteral("Servidor");
    cliente_selecionado = 0;
    abreTela(QStringLiteral("frmmov_contas_receber_lista_titulos"), this);
    restaura_tela(dm->Firebird, *this);
    filtro_relatorio.clear();
    const int numero = numero_documento;
    // Put back before the test for a choice, so the caller's number survives when the list is
    // closed without one.
    numero_documento = numeroChamador;
    if (cliente_selecionado == 0) {
        return;
    }
    db::ClientDataSet& l = registro().detalhe(0);
    // A row already being typed receives the title. Otherwise an empty grid gets a new row, and a
    // filled one has its current row overwritten by the title chosen.
    if (!editando_linha(l)) {
        if (l.isEmpty()) {
            l.append();
        } else {
            l.edit();
        }
    }
    l.fieldByName("CAIXA").setValue(documento_referencia.trimmed().toUpper());
    l.fieldByName("DOCUMENTO").setValue(tipo_documento.trimmed().toUpper());
    l.fieldByName("NUMERO").setValue(numero);
    l.fieldByName("SERIE").setValue((QStringLiteral("0") + serie_documento.trimmed()).toInt());
    l.fieldByName("PARCELA").setValue(parcela_titulo);
    l.fieldByName("CLIENTE").setValue(cliente_selecionado);
    // Called once all six key parts are in place, so the title is searched with the complete new
    // key.
    valida_titulo_bordero();
    if (auto* t = tabela(0)) {
        t->setFocus();
    }
}

// Set after the base class has handled the event, and on every showing, so the button follows the
// current right to delete.
void Tfrmmov_bordero::showEvent(QShowEvent* e) {
    forms::JanelaMovimento::showEvent(e);
    btnexcluir_->setEnabled(permite_excluir_tela);
}

QWidget* Tfrmmov_bordero::primeiroCampo() const {
    return campo(QStringLiteral("edtnumero"));
}

void Tfrmmov_bordero::novoRegistro() {
    db::ClientDataSet& c = cabecalho();
    c.fieldByName("EMISSAO").setValue(relogio().date());
    c.fieldByName("TIPO_BORDERO").setValue(kTipoBordero);
    c.fieldByName("TOTAL").setValue(0.0);
}

// Checks situation, date and account in that order and stops at the first one missing: its field
// gets the focus and Abort ends the save.
void Tfrmmov_bordero::valida() {
    db::ClientDataSet& c = cabecalho();
    const auto para = [this](const char* controle) {
        focaCampo(QString::fromLatin1(controle));
        throw Abort();
    };
    // Zero and negative codes count as not informed, just like null, by being turned into an empty
    // text.
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() || f.asInteger() < 1 ? QString() : f.asString();
    };
    if (verifica_campo_nao_informado(codigo("SITUACAO_TITULO"),
                                     QStringLiteral("Situação do Titulo"))) {
        para("edtsituacao_titulo");
    }
    if (c.fieldByName("EMISSAO").isNull() || !c.fieldByName("EMISSAO").asDate().isValid()) {
        para("edtemissao");
    }
    if (verifica_campo_nao_informado(codigo("CONTA"), QStringLiteral("Conta Corrente"))) {
        para("edtconta");
    }
}

// Refuses every change to a saved borderô. The title marks and the statement line are written only
// on insertion, so an altered header or row would no longer agree with them.
void Tfrmmov_bordero::podeAlterar() {
    mostra_mensagem(QStringLiteral("Não é Possível Alterar o Bordero. Verifique..."));
    focaCampo(QStringLiteral("edtnumero"));
    throw Abort();
}

// Rows whose key led to no title are no titles; a title in another borderô, twice in this one
// or without balance would be credited again: refused by name before anything is written.
void Tfrmmov_bordero::antesGravar() {
    db::ClientDataSet& l = registro().detalhe(0);
    // Refilled on each attempt: a save stopped halfway through the rows leaves a partial list,
    // which must not be carried into the next one.
    titulos_.clear();
    // Holds the full six-part key, as two instalments of the same document are different titles
    // and may both be present.
    std::set<std::tuple<QString, QString, int, QString, int, int>> vistos;
    l.first();
    while (!l.eof()) {
        const TituloBordero t = titulo_da_linha(l);
        if (t.caixa.isEmpty() && t.documento.isEmpty() && t.numero == 0) {
            l.deleteRecord();
            // No next() here: after a deletion the cursor already stands on the following row, and
            // moving on would skip it unchecked.
            continue;
        }
        if (!vistos.insert({t.caixa, t.documento, t.numero, t.serie, t.parcela, t.cliente})
                 .second) {
            mostra_mensagem(
                QStringLiteral("O Título ") + t.descricao() +
                QStringLiteral(" foi Informado mais de uma vez no Borderô. Verifique..."));
            throw Abort();
        }
        // Reads the title afresh instead of relying on the row, whose data dates from when it was
        // typed. This gives the precise message; the conditional UPDATE in ligaGravacao still has
        // the last word.
        db::Statement st(dm->Firebird, std::string(kSqlTitulo) + kFiltroTitulo);
        parametros_titulo(st, t);
        st.execute();
        const bool existe = st.next();
        const double saldo = existe ? st.field(3).asDouble() : 0.0;
        const int outro = existe ? st.field(4).asInteger() : 0;
        st.close();
        if (!existe) {
            mostra_mensagem(QStringLiteral("O Título ") + t.descricao() +
                            QStringLiteral(" não Existe. Verifique..."));
            throw Abort();
        }
        if (outro > 0) {
            mostra_mensagem(QStringLiteral("O Título ") + t.descricao() +
                            QStringLiteral(" já está no Borderô ") + QString::number(outro) +
                            QStringLiteral(". Verifique..."));
            throw Abort();
        }
        // The balance is rounded before the test, so a remainder that rounds to zero counts as
        // settled.
        if (arredonda_valor(saldo) <= 0) {
            mostra_mensagem(QStringLiteral("O Título ") + t.descricao() +
                            QStringLiteral(" não Possui Saldo em Aberto. Verifique..."));
            throw Abort();
        }
        titulos_.push_back(t);
        l.next();
    }
    // Only now are the empty rows gone and all others accepted, so the total matches titulos_. It
    // leaves the header in edit, hence the post that follows.
    totaliza_bordero();
    cabecalho().post();
}

// The titles and the statement line go inside the save's transaction, once the family has
// numbered a new borderô: all of it is stored together or not at all. The deletion takes its
// line back, frees its titles and removes its rows in the deletion's transaction.
void Tfrmmov_bordero::ligaGravacao() {
    db::Provider& p = dynamic_cast<forms::RegistroMovimento&>(registro()).provedorCabecalho();
    p.beforeUpdateRecord = [this, antes = p.beforeUpdateRecord](
                               db::Provider& prov, db::DeltaRecord& delta, db::UpdateKind tipo,
                               bool& aplicado) {
        if (antes) {
            antes(prov, delta, tipo, aplicado);
        }
        // Passing this transaction to every statement below is what ties them to the header's own
        // write; a statement outside it would survive a failed save.
        db::Transaction* tx = &dm->Firebird.defaultTransaction();
        const auto inteiro = [](const db::Value& v) { return v.isNull() ? 0 : v.asInteger(); };
        if (tipo == db::UpdateKind::Delete) {
            // A deleted record is described by its old values, so number, account and total are
            // the ones stored when it was saved.
            const int numero = inteiro(delta.oldValue("CADASTRO"));
            const double total = arredonda_valor(
                delta.oldValue("TOTAL").isNull() ? 0.0 : delta.oldValue("TOTAL").asDouble());
            if (total > 0) {
                lanca_bordero(tx, inteiro(delta.oldValue("CONTA")), numero, total, true);
            }
            // The order counts: the titles are freed while the rows that identify them still
            // exist, and only then are the rows removed.
            for (const char* sql : {kSqlLiberaTitulos, kSqlApagaItens}) {
                db::Statement st(dm->Firebird, sql, tx);
                st.param("EMPRESA") = empresa_atual;
                st.param("CADASTRO") = numero;
                st.execute();
                st.close();
            }
            return;
        }
        // Changes to an existing header pass without touching titles or statement.
        if (tipo != db::UpdateKind::Insert) {
            return;
        }
        const int numero = inteiro(delta.newValue("CADASTRO"));
        const int conta = inteiro(delta.newValue("CONTA"));
        int banco = 0;
        {
            db::Statement st(dm->Firebird, kSqlBancoConta, tx);
            st.param("EMPRESA") = empresa_atual;
            st.param("CADASTRO") = conta;
            st.execute();
            // An account that is not found, or has no bank, gives bank 0, the same value a freed
            // title carries.
            banco = st.next() ? st.field(0).asInteger() : 0;
            st.close();
        }
        // One statement serves all titles. Only its parameters change from one pass to the next,
        // and the free-title condition comes last so that it extends the WHERE of kFiltroTitulo.
        db::Statement st(dm->Firebird,
                         std::string(kSqlMarcaTitulo) + kFiltroTitulo + kCondicaoLivre, tx);
        for (const TituloBordero& t : titulos_) {
            parametros_titulo(st, t);
            st.param("BORDERO_NUMERO") = numero;
            st.param("BORDERO_BANCO") = banco;
            st.param("BORDERO_CONTA") = conta;
            st.param("SITUACAO_TITULO") = delta.newValue("SITUACAO_TITULO");
            // Another workstation holding the title or having just put it into its borderô
            // changes no row or conflicts: either way the title is not this borderô's.
            bool marcado = false;
            try {
                st.execute();
                // Exactly one row must change. None means the title was taken or settled after
                // antesGravar read it; a database error leaves marcado false and ends the same
                // way.
                marcado = st.rowsAffected() == 1;
            } catch (const db::Error&) {
            }
            if (!marcado) {
                st.close();
                mostra_mensagem(
                    QStringLiteral("O Título ") + t.descricao() +
                    QStringLiteral(
                        " já está em outro Borderô, não Possui Saldo ou está sendo Alterado "
                        "por outro Usuário do Sistema. Verifique..."));
                // Leaves the handler before the statement line is written and makes the whole save
                // fail, including the titles marked in earlier passes.
                throw Abort();
            }
        }
        st.close();
        const double total = arredonda_valor(
            delta.newValue("TOTAL").isNull() ? 0.0 : delta.newValue("TOTAL").asDouble());
        // A zero total posts nothing, and the deletion applies the same test, so no reversal
        // appears without its credit.
        if (total > 0) {
            lanca_bordero(tx, conta, numero, total, false);
        }
    };
}

// The borderô last handled in this run of the program.
void Tfrmmov_bordero::aposGravar() {
    codigo_registro_atual = registro().numero();
}

// Deletes the borderô on screen after reading it again from the database. The statement line, the
// titles and the rows are not handled here but in the Delete branch of ligaGravacao's handler,
// once grava applies the deletion.
void Tfrmmov_bordero::btnexcluirClick() {
    const int n = registro().numero();
    codigo_registro_atual = n;
    // The tests run from left to right, so the database is read only for a valid number of a
    // stored borderô. If it cannot be opened again, for instance because it is gone, the warning
    // is shown and the window cleared.
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(kItemBordero);
        btnlimparClick();
        return;
    }
    // Shows the data just read, so the question is answered on the current state of the borderô.
    mostraGravado();
    if (mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Registro Selecionado ?"))) {
        bloqueiaRegistro();
        registro().libera();
        cabecalho().deleteRecord();
        registro().grava();
    }
    // The window is cleared whichever way the question was answered.
    btnlimparClick();
}

void registra_tela_bordero() {
    registerScreen(kTelaBordero, kTituloBordero, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_bordero>(pai);
    });
    // dbreceberEditButtonClick opens the title list by its screen name, so that screen is
    // registered along with this one.
    registra_tela_contas_receber_lista_titulos();
}

}  // namespace zx::bancario
