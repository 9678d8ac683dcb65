/*
 * Records, changes and deletes one company expense and keeps its payable titles in step with it.
 * The base window calls the overrides in the course of a save: antesGravar compares the edited row
 * with the stored one and sets trocaTitulos_, alteraCabecalho then deletes the old titles inside
 * the save's transaction, and aposGravar reports it and opens the payment condition window. Other
 * windows receive the title key through process-wide variables such as numero_documento and
 * fornecedor_selecionado, so these must be filled just before a window is opened. Deletion takes
 * its own path in btnexcluirClick, where the expense and the cheques go in one save.
 */
#include "finance/payables/umov_despesa.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "finance/payables/credor_pagar.h"
#include "finance/payables/rotinas_pagar.h"
#include "finance/payables/umov_contas_pagar_condicao_pagamento.h"
#include "finance/receivables/rotinas_receber.h"
#include "forms/codigos_cabecalho.h"
#include "forms/membro_plano_contas.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "sales/repasse_titulos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <vector>

namespace zx::pagar {
namespace despesa {

// The same string is the object name, the screen name in the declaration and the key under which
// the window is registered, so the three have to change together.
const QString kTelaDespesa = QStringLiteral("frmmov_despesa");
const QString kTituloDespesa = QStringLiteral("Lançamento das Despesas");
const QString kItemDespesa = QStringLiteral("Lançamento da Despesa");
// Document type in the key of the expense's titles. Titles already stored carry this text, so
// another value here would leave them unfound by the paid check and by the delete.
const QString kDocumentoDespesa = QStringLiteral("DS");
// Third choice of the Tipo box and also the text abreCondicaoPagamento compares TIPO_DESPESA with;
// one constant keeps the two from drifting apart.
const QString kProvisao = QStringLiteral("Despesa Provisão");

// The table keeps a NOME_FORNECEDOR of its own: the columns are named so the supplier's shows.
const char* const kSqlDespesa = R"sql(SELECT D.EMPRESA, D.NUMERO, D.FORNECEDOR, D.EMISSAO, D.DOCUMENTO, D.DESCRICAO,
       D.OBSERVACAO, D.VALOR, D.VEICULO, D.CENTRO_CUSTO, D.PLANO_CONTAS, D.TIPO_DESPESA,
       CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR,
       CAST(V.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_VEICULO, CAST(V.PLACA AS VARCHAR(8)) AS PLACA_VEICULO,
       CAST(CC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CENTRO_CUSTO,
       CAST(PC.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_PLANO_CONTAS
  FROM MOV_DESPESA D
  LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = D.FORNECEDOR
  LEFT JOIN CAD_VEICULO V ON V.EMPRESA = D.EMPRESA AND V.CADASTRO = D.VEICULO
  LEFT JOIN CAD_CENTRO_CUSTO CC ON CC.EMPRESA = D.EMPRESA AND CC.CADASTRO = D.CENTRO_CUSTO
  LEFT JOIN CAD_PLANO_CONTAS PC ON PC.EMPRESA = D.EMPRESA AND PC.CADASTRO = D.PLANO_CONTAS
 WHERE D.EMPRESA = :EMPRESA AND D.NUMERO = :NUMERO)sql";

// The expense's titles under one supplier.
const char* const kSqlExcluiTitulos = R"sql(DELETE FROM MOV_CONTAS_PAGAR
 WHERE EMPRESA = :EMPRESA AND DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR
   AND NUMERO = :NUMERO AND SERIE = :SERIE)sql";

// The title key of the expense `numero` of `fornecedor` as the login state carries it.
void chave_despesa(int fornecedor, int numero) {
    // These are process-wide variables: the window opened next takes the key from them, and a
    // later call overwrites them. Type and series must match parametros_titulos, or the windows
    // and the SQL here would speak of different titles.
    tipo_documento = kDocumentoDespesa;
    fornecedor_selecionado = fornecedor;
    numero_documento = numero;
    serie_documento = QStringLiteral("1");
    parcela_titulo = 0;
}

// Binds the same five values to whatever object offers param(). The paid check and the title
// delete both come through here, so they address the titles by one key. The SQL given must name
// these five parameters.
template <class P>
void parametros_titulos(P& p, int fornecedor, int numero) {
    p.param("EMPRESA") = empresa_atual;
    p.param("DOCUMENTO") = kDocumentoDespesa;
    p.param("FORNECEDOR") = fornecedor;
    p.param("NUMERO") = numero;
    p.param("SERIE") = QStringLiteral("1");
}

// Some title of the expense carries a payment row.
bool despesa_possui_titulos_pagos(int fornecedor, int numero, db::Transaction* tx) {
    // One row is enough for the answer, hence FIRST 1. antesGravar passes nullptr for an early
    // check; alteraCabecalho passes the save's transaction, so that its check and its delete work
    // in the same one.
    db::Statement st(dm->Firebird,
                     "SELECT FIRST 1 NUMERO FROM MOV_IT_CONTAS_PAGAR WHERE EMPRESA = :EMPRESA AND "
                     "DOCUMENTO = :DOCUMENTO AND FORNECEDOR = :FORNECEDOR AND NUMERO = :NUMERO AND SERIE = :SERIE",
                     tx);
    parametros_titulos(st, fornecedor, numero);
    st.execute();
    const bool achou = st.next();
    st.close();
    return achou;
}

using forms::LinhaCodigo;
using forms::MembroCodigo;

// Built on the first call and then kept for the life of the process. montaTela hands out its
// address, so the list must not become a local or a temporary.
const std::vector<MembroCodigo>& referencias() {
    static const std::vector<MembroCodigo> lista = [] {
        std::vector<MembroCodigo> l;
        // A typed creditor passes the payables' rule; one chosen in the lookup is taken as it is.
        MembroCodigo fornecedor = MembroCodigo::de("fornecedor", "FORNECEDOR", kSqlCredor);
        fornecedor.semente = "NOME_FORNECEDOR";
        fornecedor.consulta = "frmcons_pessoa";
        fornecedor.cadastro = "frmcad_pessoa";
        fornecedor.preenche = {{"NOME_FORNECEDOR", "NOME"}};
        // The roles are flags joined with |, which admits sellers, employees and carriers as
        // creditors besides suppliers.
        fornecedor.papeis = forms::Fornecedores | forms::Vendedores | forms::Funcionarios | forms::Transportadoras;
        fornecedor.teste = [](const LinhaCodigo& r, bool digitado, db::ClientDataSet&) -> std::optional<QString> {
            return digitado ? teste_credor(r) : std::nullopt;
        };
        l.push_back(fornecedor);

        MembroCodigo veiculo = forms::membro_catalogo(
            "veiculo", "VEICULO",
            "SELECT CADASTRO, DESCRICAO, PLACA FROM CAD_VEICULO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
            "DESCRICAO_VEICULO", "frmcons_veiculo", "frmcad_veiculo");
        veiculo.semente = "PLACA_VEICULO";
        // Appending keeps what membro_catalogo put in the list, where an assignment like the
        // supplier's would replace it. PLACA has to be in the SELECT above for this pair to find
        // its value.
        veiculo.preenche.push_back({"PLACA_VEICULO", "PLACA"});
        l.push_back(veiculo);

        l.push_back(forms::membro_centro_custo());
        // The flag that tells typed from chosen is ignored here, so teste_plano_despesa also
        // judges an account picked in the lookup, unlike the supplier's test.
        l.push_back(forms::membro_plano_contas(
            [](const LinhaCodigo& r, bool, db::ClientDataSet&) { return forms::teste_plano_despesa(r); }));
        return l;
    }();
    return lista;
}

}  // namespace despesa

using namespace despesa;

// Static because the constructor passes the result to the base class, at a point where no member
// of this class exists yet. kSqlDespesa is keyed by company and number, the pair btnexcluirClick
// hands to abre.
forms::DeclaracaoJanelaMovimento Tfrmmov_despesa::declara() {
    forms::DeclaracaoJanelaMovimento d;
    d.registro.tela = kTelaDespesa;
    d.registro.tabela = "MOV_DESPESA";
    d.registro.sql_cabecalho = kSqlDespesa;
    d.registro.numero_gerador = true;
    d.titulo = kTituloDespesa;
    d.item = kItemDespesa;
    d.pergunta_inclusao = QStringLiteral(
        "O Sistema Detectou que a Despesa não foi Salva.\n\nDesejas Realmente Sair da Tela e Desfazer a Inclusão ?");
    d.pergunta_alteracao = QStringLiteral(
        "O Sistema Detectou que os Dados da Despesa foram Alterados.\n\n"
        "Desejas Realmente Sair da Tela e Desfazer as Alterações ?");
    return d;
}

Tfrmmov_despesa::Tfrmmov_despesa(QWidget* pai) : JanelaLancamento(declara(), pai) {
    setObjectName(kTelaDespesa);
    tela_cheque_emitido = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_cheque_emitido"));
    montaTela();
}

Tfrmmov_despesa::~Tfrmmov_despesa() = default;

// The edt names are plain strings that valida, showEvent and primeiroCampo look up again, and the
// third argument of a box is a column of kSqlDespesa. A renamed box or column has to be changed in
// those places too, since the compiler cannot notice the mismatch.
void Tfrmmov_despesa::montaTela() {
    const ui::FormatoCampo data{{}, {}, QStringLiteral("##/##/####")};
    const ui::FormatoCampo valor{QStringLiteral("0.00"), QStringLiteral("0.00"), {}};
    const ui::FormatoCampo plano{{}, {}, QStringLiteral("##.##.##.##.###")};
    auto* topo = new QVBoxLayout;
    topo->setSpacing(2);
    layoutJanela()->insertLayout(1, topo);
    adicionaLinha(topo, {{ui::edit("edtfornecedor", QStringLiteral("Fornecedor"), "FORNECEDOR", 70).obrigatorio(),
                          ui::edit("edtnome_fornecedor", QStringLiteral("Razão Social / Nome do Fornecedor"),
                                   "NOME_FORNECEDOR", 300),
                          ui::edit("edtemissao", QStringLiteral("Data Emissão"), "EMISSAO", 90).comFormato(data).obrigatorio(),
                          ui::edit("edtvalor", QStringLiteral("Valor"), "VALOR", 100).comFormato(valor).obrigatorio()},
                         {QStringLiteral("edtfornecedor")}});
    adicionaLinha(topo, {{ui::edit("edtdocumento", QStringLiteral("Nº Documento"), "DOCUMENTO", 120).maiusculas(),
                          ui::edit("edtdescricao", QStringLiteral("Descrição da Despesa"), "DESCRICAO", 400)
                              .maiusculas()
                              .obrigatorio()},
                         {}});
    adicionaLinha(topo, {{ui::edit("edtobservacao", QStringLiteral("Observação"), "OBSERVACAO", 530).maiusculas()}, {}});
    adicionaLinha(topo, {{ui::edit("edtveiculo", QStringLiteral("Veículo"), "VEICULO", 70),
                          ui::edit("edtdescricao_veiculo", QStringLiteral("Descrição do Veículo"), "DESCRICAO_VEICULO", 300),
                          ui::edit("edtplaca_veiculo", QStringLiteral("Placa"), "PLACA_VEICULO", 80)},
                         {QStringLiteral("edtveiculo")}});
    adicionaLinha(topo, {{ui::edit("edtcentro_custo", QStringLiteral("Centro Custo"), "CENTRO_CUSTO", 70).obrigatorio(),
                          ui::edit("edtdescricao_centro_custo", QStringLiteral("Descrição do Centro de Custo"),
                                   "DESCRICAO_CENTRO_CUSTO", 300)},
                         {QStringLiteral("edtcentro_custo")}});
    adicionaLinha(topo, {{ui::edit("edtplano_contas", QStringLiteral("Plano Contas"), "PLANO_CONTAS", 110)
                              .comFormato(plano)
                              .obrigatorio(),
                          ui::edit("edtdescricao_plano_contas", QStringLiteral("Descrição do Plano de Contas"),
                                   "DESCRICAO_PLANO_CONTAS", 300)},
                         {QStringLiteral("edtplano_contas")}});
    // The choice is held as its text, not as an index: novoRegistro writes the first one as a
    // string and abreCondicaoPagamento compares with the third.
    adicionaLinha(topo, {{ui::combo("rgtipo_despesa", QStringLiteral("Tipo"), "TIPO_DESPESA", 150,
                                    {QStringLiteral("Despesa Variável"), QStringLiteral("Despesa Fixa"), kProvisao})},
                         {}});

    // The five boxes listed first show text from the joined tables of kSqlDespesa; the codes
    // beside them are what referencias() resolves.
    montaLancamento({{"edtnome_fornecedor", "edtdescricao_veiculo", "edtplaca_veiculo", "edtdescricao_centro_custo",
                      "edtdescricao_plano_contas"},
                     QStringLiteral("sbconsulta"),
                     QStringLiteral("frmcons_despesa"),
                     &referencias()});
}

void Tfrmmov_despesa::showEvent(QShowEvent* e) {
    JanelaLancamento::showEvent(e);
    // Without vehicles on expenses the fields go out of sight; a vehicle stored stays in the row.
    const bool veiculo = verifica_parametro_empresa(QStringLiteral("USA_VEICULO_DESPESA"));
    for (const char* nome : {"edtveiculo", "sbveiculo", "edtdescricao_veiculo", "edtplaca_veiculo"}) {
        const QString n = QString::fromLatin1(nome);
        // Box and label are separate widgets and are hidden one by one. The null tests let a name
        // pass that has no widget or no label of its own.
        if (QWidget* w = campo(n)) {
            w->setVisible(veiculo);
        }
        if (QLabel* r = rotulo(n)) {
            r->setVisible(veiculo);
        }
    }
}

QWidget* Tfrmmov_despesa::primeiroCampo() const {
    return campo(QStringLiteral("edtfornecedor"));
}

// A new expense starts as variable, so it does not count as a provision unless the user changes
// the type. The text must equal the first choice of the Tipo box.
void Tfrmmov_despesa::novoRegistro() {
    cabecalho().fieldByName("TIPO_DESPESA") = QStringLiteral("Despesa Variável");
}

// Forgets what antesGravar learned about the expense leaving the screen, so that its supplier and
// flags do not outlive it.
void Tfrmmov_despesa::antesLimpar() {
    trocaTitulos_ = titulosExcluidos_ = false;
    fornecedorGravado_ = 0;
}

void Tfrmmov_despesa::valida() {
    using O = CampoObrigatorio;
    // An entry ties a column to its box and to the text for the message; EMISSAO brings a whole
    // sentence, the others just the field's name. Document number, observation, vehicle and type
    // are not in the list, so this check lets them through empty.
    confere_obrigatorios(*this, {
        {O::Codigo, "FORNECEDOR", "edtfornecedor", QStringLiteral("Fornecedor")},
        {O::Data, "EMISSAO", "edtemissao", QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...")},
        {O::Valor, "VALOR", "edtvalor", QStringLiteral("Valor da Despesa")},
        {O::Texto, "DESCRICAO", "edtdescricao", QStringLiteral("Descrição da Despesa")},
        {O::Codigo, "CENTRO_CUSTO", "edtcentro_custo", QStringLiteral("Centro de Custo")},
        {O::Texto, "PLANO_CONTAS", "edtplano_contas", QStringLiteral("Plano de Contas")},
    });
}

// A stored expense: a paid title freezes its supplier and value; a new value on unpaid titles
// takes them away inside the save, once the password let it through. A new supplier alone moves
// the titles in the database.
void Tfrmmov_despesa::antesGravar() {
    // Lowered first because the method returns at several points, and a flag left by an earlier
    // save that failed must not carry over into this one.
    trocaTitulos_ = titulosExcluidos_ = false;
    // A new expense has no stored row to compare with and no titles to protect.
    if (registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado) {
        return;
    }
    db::ClientDataSet& c = cabecalho();
    const int numero = registro().numero();
    // The old supplier and value come from the database because the dataset on screen already
    // holds the edited ones. The LEFT JOIN still yields the row when no person matches; the name
    // serves the refusal message.
    db::Statement st(dm->Firebird,
                     "SELECT D.FORNECEDOR, D.VALOR, P.NOME FROM MOV_DESPESA D LEFT JOIN CAD_PESSOA P ON "
                     "P.CADASTRO = D.FORNECEDOR WHERE D.EMPRESA = :EMPRESA AND D.NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (!st.next()) {
        st.close();
        return;
    }
    fornecedorGravado_ = st.field(0).isNull() ? 0 : st.field(0).asInteger();
    const double valorGravado = st.field(1).isNull() ? 0.0 : arredonda_valor(st.field(1).asDouble());
    const QString nome = st.field(2).isNull() ? QString() : st.field(2).asString();
    st.close();
    const bool mudouFornecedor = c.fieldByName("FORNECEDOR").asInteger() != fornecedorGravado_;
    // Both sides pass through arredonda_valor before the comparison, so binary noise in a double
    // does not count as a new value. A null stored value counts as 0.
    const bool mudouValor = arredonda_valor(c.fieldByName("VALOR").asFloat()) != valorGravado;
    if (!mudouFornecedor && !mudouValor) {
        return;
    }
    // The key carries the stored supplier, under which the titles were written, not the one just
    // typed.
    chave_despesa(fornecedorGravado_, numero);
    if (despesa_possui_titulos_pagos(fornecedorGravado_, numero, nullptr)) {
        const QString motivo = mudouFornecedor ? QStringLiteral("Impossível alterar o fornecedor da despesa.")
                                               : QStringLiteral("Impossível alterar o valor da despesa.");
        mostra_mensagem(QStringLiteral("A despesa do fornecedor ") + nome +
                        QStringLiteral("\rpossuí títulos que já foram pagos parcialmente ou integralmente. ") + motivo);
        // The user has already been told why, so the exception only has to stop the save.
        throw Abort();
    }
    // Value 100 changed to 120 with no payment made raises the flag, and the old titles go.
    // Supplier 12 changed to 15 at the same value leaves it false, and alteraCabecalho then
    // returns at once.
    trocaTitulos_ = mudouValor;
}

void Tfrmmov_despesa::alteraCabecalho() {
    if (!trocaTitulos_) {
        return;
    }
    // The check and the delete share this transaction with the save, so the titles' removal stands
    // or falls with the new value.
    db::Transaction* tx = &dm->Firebird.defaultTransaction();
    const int numero = registro().numero();
    // A payment made meanwhile on another workstation keeps its title: the save is refused.
    if (despesa_possui_titulos_pagos(fornecedorGravado_, numero, tx)) {
        // Thrown ahead of the delete, so the titles are still in place when the save fails.
        throw db::Error("A despesa possui títulos pagos. Impossível alterar o valor da despesa.");
    }
    db::Statement st(dm->Firebird, kSqlExcluiTitulos, tx);
    parametros_titulos(st, fornecedorGravado_, numero);
    st.execute();
    st.close();
    // Raised after the statement has run, so aposGravar does not speak of removed parcels when the
    // delete failed.
    titulosExcluidos_ = true;
}

void Tfrmmov_despesa::aposGravar() {
    if (titulosExcluidos_) {
        mostra_mensagem(QStringLiteral("O sistema detectou que houve mudança no valor da despesa, as parcelas foram "
                                       "excluídas. Por favor, gere os vencimentos novamente."));
    }
    // The notice has been given, so the flags go down before the next window opens.
    trocaTitulos_ = titulosExcluidos_ = false;
    abreCondicaoPagamento();
}

void Tfrmmov_despesa::abreCondicaoPagamento() {
    db::ClientDataSet& c = cabecalho();
    // A null column becomes an empty text here and 0 in the function below, so the shared
    // variables get a defined value.
    const auto texto = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? QString() : f.asString();
    };
    const auto codigo = [&c](const char* coluna) {
        const db::Field& f = c.fieldByName(coluna);
        return f.isNull() ? 0 : f.asInteger();
    };
    // The supplier now comes from the saved row: after a change from 12 to 15 the key carries 15,
    // whereas antesGravar used 12.
    chave_despesa(codigo("FORNECEDOR"), registro().numero());
    data_emissao_documento = c.fieldByName("EMISSAO").asDate().toString(QStringLiteral("dd/MM/yyyy"));
    valor_total_documento = arredonda_valor(c.fieldByName("VALOR").asFloat());
    historico_titulo = historico_documento(texto("DOCUMENTO"), texto("DESCRICAO"));
    descricao_titulo = texto("PLANO_CONTAS");
    centro_custo_selecionado = codigo("CENTRO_CUSTO");
    titulo_provisao = texto("TIPO_DESPESA") == kProvisao;
    abre_tela_ou_avisa(QStringLiteral("frmmov_contas_pagar_condicao_pagamento"),
                       QStringLiteral("Condição de Pagamento do Contas a Pagar"), this);
    // The flag is process-wide; left up, it would still say provision for titles that have nothing
    // to do with this expense.
    titulo_provisao = false;
    restaura_tela(dm->Firebird, *this);
}

void Tfrmmov_despesa::btnexcluirClick() {
    const int n = registro().numero();
    // Number and state are tested first; then abre reads the row again, so the deletion works on
    // the expense as the database has it and not on unsaved edits.
    if (n < 1 || registro().estado() != forms::RegistroJanelaMovimento::Estado::Gravado ||
        !registro().abre({db::Value(empresa_atual), db::Value(n)})) {
        mostra_aviso_exclusao_invalida(kItemDespesa);
        btnlimparClick();
        return;
    }
    mostraGravado();
    db::ClientDataSet& despesa = cabecalho();
    const QString nome = despesa.fieldByName("NOME_FORNECEDOR").asString();
    const int fornecedor = despesa.fieldByName("FORNECEDOR").asInteger();
    mostra_mensagem(QStringLiteral("Excluíndo a Despesa do Fornecedor ") + nome +
                    QStringLiteral("\ro Sistema irá Estornar todas as Parcelas do Contas a Pagar."));
    if (!confirma_exclusao(QStringLiteral("Desejas Realmente Excluir a Despesa de"), nome)) {
        btnlimparClick();
        return;
    }
    chave_despesa(fornecedor, n);
    tipo_movimento_cheque = QStringLiteral("Compra/Despesa");
    // The cheque window answers through this variable. Lowering it first means that closing that
    // window without confirming cancels the deletion.
    confirmado = false;
    abre_tela_ou_avisa(QStringLiteral("frmcons_situacao_cheque_contas_pagar"),
                       QStringLiteral("Consulta da Situação dos Cheques no Contas a Pagar"), this);
    restaura_tela(dm->Firebird, *this);
    if (!confirmado) {
        btnlimparClick();
        return;
    }

    // The company cheques the titles' payment rows name, read before the rows go.
    db::ClientDataSet& cheques = dm->cdscheque_emitido_aux;
    cheques.close();
    // Set a second time because the variables are shared and the window just closed may have
    // changed them; poe_chave_titulo_pagar is given no key as an argument.
    chave_despesa(fornecedor, n);
    poe_chave_titulo_pagar(dm->MOV_CHEQUE_EMITIDO_AUX);
    // The range 0 to 99999999 takes in the expense's parcels without having to know their numbers.
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_INICIAL") = 0;
    dm->MOV_CHEQUE_EMITIDO_AUX.param("PARCELA_FINAL") = 99999999;
    cheques.open();
    cheques.first();
    // Deleting the current record brings up the next, so the loop ends with the dataset empty and
    // does not run at all without cheques. The deletions wait in the dataset until
    // salva_alteracoes sends them.
    while (!cheques.isEmpty()) {
        cheques.deleteRecord();
    }
    // The expense first: the database takes its payment rows (reversing their statement lines),
    // its titles and its vehicle cost row; then the cheques, all in one transaction.
    despesa.deleteRecord();
    try {
        salva_alteracoes(dm->Firebird, {&despesa, &cheques});
    } catch (...) {
        // Closing the cheques and clearing the window drops the deletions still pending after a
        // failure; the exception then goes on to the caller.
        cheques.close();
        btnlimparClick();
        throw;
    }
    cheques.close();
    btnlimparClick();
}

void registra_tela_despesa() {
    // The window is built when the factory is called, not at registration, and unique_ptr hands
    // its ownership to the caller.
    registerScreen(kTelaDespesa, kTituloDespesa, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmmov_despesa>(pai);
    });
}

}  // namespace zx::pagar
