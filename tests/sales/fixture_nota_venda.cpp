/*
 * Seeds the database behind dm with fixed registration rows, then gives tests the means to alter
 * them and to open an invoice on top of them. SetUp runs the base fixture first and
 * preparaNotaVenda second, and the later helpers count on the rows it leaves, such as company 1
 * and customer 1. Session data is loaded from the tables by carrega_dados_sessao, so both places
 * that update CAD_EMPRESA call it straight afterwards. The free functions write through dm, so
 * callers outside the class can use them, while the members go through executa or hand over to a
 * free function.
 */
#include "sales/fixture_nota_venda.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/win1252.h"
#include "sales/ufuncoes_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QApplication>
#include <QDate>

namespace zx::test {

void NotaVendaTest::SetUp() {
    JanelaTest::SetUp();
    // A fatal assertion or a skip inside the base SetUp returns from that function only, so the
    // result has to be asked for here. Without this return the seeding would run on a fixture that
    // was never finished.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    preparaNotaVenda();
}

// Works in a fixed order: table rows, then the company's settings, then the session reload. UPDATE
// OR INSERT without a MATCHING clause goes by the primary key, so it overwrites a row the template
// already holds. The plain INSERT statements expect their row to be absent, which makes this a
// once-per-database step.
void preparaNotaVenda() {
    registra_regras_nfe();
    // Rows come before the rows that refer to them: states before their destination rates,
    // classifications before the products that carry them. Neighbouring string literals join into
    // one statement, so the comma after each statement matters; dropping one would fuse two
    // statements into a single text. The rates fit together: a sale of 100 from SP to BA has 7
    // interstate against 19 inside BA, a difference of 12, with 2 more for the fund.
    const char* sql[] = {
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')",
        "UPDATE OR INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'SIMPLES NACIONAL', '1')",
        "UPDATE OR INSERT INTO CAD_REGIME_TRIBUTARIO (CADASTRO, DESCRICAO, INATIVO) VALUES (3, 'REGIME NORMAL', '1')",
        // Own rates; BA keeps a poverty fund of 2 %.
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, ALIQUOTA_FCP) VALUES ('SP', 18, 0)",
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, ALIQUOTA_FCP) VALUES ('BA', 19, 2)",
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, ALIQUOTA_FCP) VALUES ('MG', 12, 0)",
        "UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, ALIQUOTA_ICMS, ALIQUOTA_FCP) VALUES ('EX', 0, 0)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('SP', 1, 'BA', 7)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('SP', 2, 'MG', 12)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('SP', 3, 'SP', 18)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('BA', 1, 'BA', 19)",
        "INSERT INTO CAD_IT_ALIQUOTA_ICMS_ESTADO (ESTADO, SEQ, ESTADO_DESTINO, ALIQUOTA_DESTINO) VALUES ('MG', 1, 'MG', 18)",
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO, ALIQUOTA_IMPOSTO_NACIONAL, "
        "ALIQUOTA_IMPOSTO_IMPORTACAO, ALIQUOTA_IMPOSTO_ESTADUAL, ALIQUOTA_IMPOSTO_MUNICIPAL) "
        "VALUES ('61091000', 'CAMISETAS', '1', 13.45, 24.1, 18.0, 0.5)",
        // A classification with its own rate in BA, under legislation 7.
        "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('22030000', 'CERVEJAS', '1')",
        "INSERT INTO CAD_IT_CLASSIFICACAO_FISCAL (CADASTRO, SEQ, ESTADO, ALIQUOTA_ESTADO, LEGISLACAO) "
        "VALUES ('22030000', 1, 'BA', 25, 7)",
        // Natures: plain sale; sale with IPI; substitution (x60) with ST incidence; out of state
        // with sharing; exempt (x40); import; credit/debit of a Simples seller; a "000" one.
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_PARTILHA_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, TRIBUTO_COFINS, GERA_CREDITO_DEBITO_ICMS, "
        "GERA_CREDITO_DEBITO_SUBST_TRIB) VALUES "
        "(1, '5102', '1', '1', '1', '2', '000', '2', '1', '1', '1', '53', '01', '01', '1', '1')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_PARTILHA_ICMS, TRIBUTO_IPI, CENQ, TRIBUTO_PIS, TRIBUTO_COFINS) VALUES "
        "(1, '5101', '1', '1', '1', '2', NULL, '2', '2', '1', '1', '50', '999', '06', '06')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_PARTILHA_ICMS, GERA_CREDITO_DEBITO_SUBST_TRIB) VALUES "
        "(1, '5405', '1', '1', '1', '2', '060', '1', '1', '2', '2', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_PARTILHA_ICMS) VALUES (1, '6108', '1', '1', '1', '2', '000', '2', '1', '2', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_PARTILHA_ICMS) VALUES (1, '5949', '1', '1', '1', '2', '040', '2', '1', '1', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "TRIBUTO_IPI) VALUES (1, '3102', '1', '1', '1', '2', '000', '2', '2', '1', '00')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, USA_NOTA_FISCAL_REFERENCIADA, USA_PRECO_CUSTO_PRODUTO, "
        "GERA_CREDITO_DEBITO_COFINS, MOVIMENTA_ESTOQUE, TRIBUTO_ICMS, INCIDE_ICMS, INCIDE_IPI, INCIDE_SUBST_TRIBUTARIA, "
        "GERA_CREDITO_DEBITO_ICMS, GERA_CREDITO_DEBITO_SUBST_TRIB) VALUES "
        "(1, '5403', '1', '1', '1', '2', '010', '2', '1', '2', '2', '2')",
        // Products: a shirt (CST 020, reductions, weights, NCM rates), an imported one (origin 2),
        // a beer under substitution (CST 060), one without an ICMS situation.
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "TRIBUTO_ICMS, ALIQUOTA_ICMS, REDUCAO_ALIQUOTA_ICMS_07, REDUCAO_ALIQUOTA_ICMS_12, REDUCAO_ALIQUOTA_ICMS_17, "
        "CLASSIFICACAO_FISCAL, CEST, PESO_BRUTO, PESO_LIQUIDO, VOLUME, CUBAGEM, PRECO_CUSTO, CUSTO_MEDIO, PIS_COFINS, "
        "CODIGO_EXCECAO_NCM, GENERO_ITEM_PRODUTO) VALUES "
        "(1, 1, '1', '1', 'CAMISETA', '020', 18, 0, 33.33, 0, '61091000', '2806300', 0.25, 0.2, 0.001234, 0.0125, "
        "6.5, 6.4567, '2', '01', '61')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, PESO_BRUTO, PRECO_CUSTO, PIS_COFINS) VALUES "
        "(1, 2, '1', '1', 'CAMISETA IMPORTADA', '200', 18, '61091000', 0, 10, '1')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "TRIBUTO_ICMS, ALIQUOTA_ICMS, CLASSIFICACAO_FISCAL, PESO_BRUTO, PRECO_CUSTO, PIS_COFINS) VALUES "
        "(1, 3, '1', '1', 'CERVEJA', '060', 18, '22030000', 0.35, 2.5, '2')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "TRIBUTO_ICMS, ALIQUOTA_ICMS) VALUES (1, 4, '1', '1', 'SEM SITUACAO', NULL, 18)",
        // Customers: in SP (company), in BA (final consumer), in MG (Lucro Real), abroad.
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES (1, '1', '1', '1', 'CLIENTE SP', 'Simples Nacional')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME) VALUES (2, '1', '1', '1', 'CONSUMIDOR BA')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, ENQUADRAMENTO_TRIBUTARIO) VALUES (3, '1', '1', '1', 'INDUSTRIA MG', "
        "'Lucro Real ou Presumido')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME) VALUES (4, '1', '1', '1', 'IMPORTER LTD')",
    };
    // Firebird takes one statement per execution, hence a loop instead of one long script.
    for (const char* s : sql) {
        dm->Firebird.execute(s);
    }
    // Company 1 must already be in the database, because an UPDATE that matches no row raises no
    // error and would leave these settings out. Regime '3' is the REGIME NORMAL row written above.
    // The Simples Nacional rate of 2.56 is filled as well, so it is there for a test that switches
    // the regime through empresa.
    dm->Firebird.execute("UPDATE CAD_EMPRESA SET ESTADO = 'SP', SERIE_NOTA_FISCAL_VENDA = '1', "
                         "REGIME_TRIBUTARIO_NOTA_VENDA = '3', ALIQUOTA_PIS = 1.65, ALIQUOTA_COFINS = 7.6, "
                         "UTILIZA_TRUNCAMENTO_VENDA = '1', ALIQUOTA_ICMS_SIMPLES_NACIONAL = 2.56, "
                         "ESPECIE_NOTA_FISCAL_VENDA = 'VOLUMES', MODALIDADE_FRETE_NFE = 9, FORMA_PAGAMENTO_NFE = 0 "
                         "WHERE CADASTRO = 1");
    // Has to follow the UPDATE, since a reload made before it would keep the old company columns
    // in the session.
    carrega_dados_sessao();
}

// The text is pasted after SET as it stands, so strings need their own SQL quotes: "ESTADO = 'BA',
// ALIQUOTA_PIS = 0" changes two columns. Columns not named keep what preparaNotaVenda gave them.
void NotaVendaTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

void NotaVendaTest::executaTexto(const std::string& sql) {
    executa(sql);
}

// The three flag columns get '1' here, so callers leave them and CADASTRO out. Both lists are
// placed next to a comma and must hold at least one entry, with names and values in the same order
// and number. Codes 1 to 4 are taken by the customers of preparaNotaVenda.
void NotaVendaTest::pessoa(int codigo, const std::string& colunas, const std::string& valores) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, " + colunas + ") VALUES (" + std::to_string(codigo) + ", '1', '1', '1', " + valores + ")");
}

// Carrier 16 is written before 17, whose TRA_REDESPACHO names it, and the vehicles come after
// their carriers. City 10 is not created here; completaClienteNota inserts it, so clienteCompleto
// is one way to have it ready first.
void NotaVendaTest::transportadoras() {
    pessoa(16, "NOME, TIPO_TRANSPORTADORA, TRA_INATIVO, ENDERECO, CIDADE, CNPJ_CPF",
           "'RAPIDO SUL', '2', '1', 'RUA DO PORTO', 10, '11.222.333/0001-81'");
    pessoa(17, "NOME, TIPO_TRANSPORTADORA, TRA_INATIVO, TRA_REDESPACHO", "'LEVA E TRAZ', '2', '1', 16");
    pessoa(18, "NOME, TIPO_TRANSPORTADORA, TRA_INATIVO", "'DOIS CAMINHOES', '2', '1'");
    // Each string supplies all four column values: "18, 2, 'KLM4B56', 'RS'" is the second vehicle
    // of carrier 18. Carrier 17 gets none.
    for (const char* v : {"16, 1, 'ABC1D23', 'SP'", "18, 1, 'XYZ9A87', 'PR'", "18, 2, 'KLM4B56', 'RS'"}) {
        executa(std::string("INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, PLACA, ESTADO_PLACA) VALUES (") + v +
                ")");
    }
}

// Customer 1 is also the one cabecalhoValido puts on the header, so the two belong together when a
// test saves an invoice from notaNova.
void NotaVendaTest::clienteCompleto() {
    completaClienteNota(1);
}

void completaClienteNota(int cliente) {
    // The city goes in first because the customer row below points to it. UPDATE OR INSERT lets
    // the function run for several customers in one database.
    dm->Firebird.execute("UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) "
                         "VALUES (10, 'CAMPINAS', 'SP', 1058)");
    // The CPF has correct check digits: the weighted sums 295 and 347 leave 9 and 6 modulo 11,
    // which gives 11 - 9 = 2 and 11 - 6 = 5. Every customer completed this way gets the same
    // number. A customer code without a row changes nothing and raises no error.
    dm->Firebird.execute("UPDATE CAD_PESSOA SET TIPO_CLIENTE = '2', CNPJ_CPF = '529.982.247-25', ENDERECO = 'RUA UM', "
                         "NUMERO_ENDERECO = '10', BAIRRO = 'CENTRO', CIDADE = 10, PAIS = 1058, ESTADO = 'SP' "
                         "WHERE CADASTRO = " + std::to_string(cliente));
}

// The caller owns the window and closes it by letting the pointer go. The document model and
// series are globals, set before the constructor so that they are in place for whatever runs while
// the window is built and shown.
std::unique_ptr<Tfrmmov_nota_fiscal_venda> NotaVendaTest::notaNova(const char* natureza) {
    modelo_documento_fiscal = QStringLiteral("NFe");
    serie_documento = QStringLiteral("1");
    auto j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
    j->show();
    QApplication::setActiveWindow(j.get());
    // Handles the pending events of showing and activating now, so that anything they set off
    // happens before the header is filled and cannot overwrite it afterwards.
    QCoreApplication::processEvents();
    cabecalhoValido(j->nota().cdsnota_fiscal_venda, natureza);
    return j;
}

// Only sets fields on the current row; it neither starts a row nor posts one, so the dataset must
// already be open for editing and the caller decides when to save.
void NotaVendaTest::cabecalhoValido(db::ClientDataSet& c, const char* natureza) {
    // Read once for both dates, so that EMISSAO and DATA_SAIDA agree even if midnight passes
    // between the two assignments.
    const QDate hoje = QDate::currentDate();
    for (auto [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
             {"CLIENTE", db::Value(1)},
             {"NOME_CLIENTE", db::Value(QStringLiteral("CLIENTE SP"))},
             {"ESTADO_CLIENTE", db::Value(QStringLiteral("SP"))},
             {"EMISSAO", db::Value(hoje)},
             {"DATA_SAIDA", db::Value(hoje)},
             {"NATUREZA_OPERACAO_01", db::Value(QString::fromLatin1(natureza))},
             {"DESCRICAO_NATUREZA_NOTA_01", db::Value(QStringLiteral("VENDA"))},
             {"VENDEDOR", db::Value(1)},
             {"MODALIDADE_FRETE", db::Value(0)},
             {"INSTRUCAO_COBRANCA", db::Value(1)},
             {"INDICADOR_FORMA_PAGAMENTO", db::Value(0)},
             {"CENTRO_CUSTO", db::Value(1)},
             {"PLANO_CONTAS", db::Value(QStringLiteral("1.01"))}}) {
        c.fieldByName(coluna).setValue(valor);
    }
}

}  // namespace zx::test
