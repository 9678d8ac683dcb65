/*
 * Fills the test database and the shared NF-e component so that fiscal documents can be generated
 * from saved rows. The two preparation functions complete registration tables; the two saving
 * functions write a sale's header and detail rows through one insert helper, which lays a test's
 * columns over defaults. All SQL runs on the connection of the global data module, which must be
 * open before any call. The component's settings belong to a shared object and stay changed for
 * whatever uses it next. The service invoices refer to products 10 and 11, so their preparation
 * comes before them.
 */
#include "sales/gera_nfe_teste.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/statement.h"
#include "support/schemas.h"

#include <QDate>
#include <QDir>

#include <fstream>
#include <string>

namespace zx::test {
namespace {

// The section header follows the opening delimiter directly, so it is the first line of the INI
// file, and the raw string keeps the line breaks that part the keys.
const char* const kServicosNfce = R"([NFCe_SP_H]
URL-QRCode_2.00=https://nfce.sp.teste/qrcode2
URL-ConsultaNFCe_2.00=https://nfce.sp.teste/consulta
)";

// Inserts one row whose columns are `base` with `sobre` laid over it. Values are bound as
// parameters, but table and column names are joined into the SQL text, so they must come from
// literals in the test code.
void insere(const char* tabela, const ColunasNota& base, const ColunasNota& sobre) {
    ColunasNota colunas = base;
    for (const auto& [nome, valor] : sobre) {
        bool achou = false;
        for (auto& c : colunas) {
            // Compares the text of the names; two `const char*` compared directly would compare
            // addresses.
            if (std::string(c.first) == nome) {
                c.second = valor;
                achou = true;
            }
        }
        if (!achou) {
            // A column the defaults lack is added at the end. If `sobre` names it again, the next
            // pass finds it here and replaces the value, so the last one wins and the INSERT
            // doesn't list it twice.
            colunas.emplace_back(nome, valor);
        }
    }
    std::string nomes, marcas;
    for (size_t i = 0; i < colunas.size(); ++i) {
        // With EMPRESA and SERIE the two strings become "EMPRESA, SERIE" and ":P0, :P1". The
        // separator precedes each entry but the first, so nothing trails at the end.
        nomes += (i ? ", " : "") + std::string(colunas[i].first);
        marcas += (i ? ", :P" : ":P") + std::to_string(i);
    }
    db::Statement st(dm->Firebird, "INSERT INTO " + std::string(tabela) + " (" + nomes + ") VALUES (" + marcas + ")");
    for (size_t i = 0; i < colunas.size(); ++i) {
        st.param("P" + std::to_string(i)) = colunas[i].second;
    }
    st.execute();
}

}  // namespace

// Expects company 1, customer 1, product 3 and the SP rate row to exist already: an UPDATE that
// matches no row changes nothing and raises no error. The UPDATE OR INSERT rows can be written
// again on a later call.
void prepara_emissao_nfe() {
    // Adjacent literals join into one string, so the commas alone separate the statements. The
    // three gas percentages of product 3 add up to 100 (60 + 30 + 10).
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('101', 'COM CREDITO', '1')",
             "UPDATE OR INSERT INTO CAD_TRIBUTO_SIMPLES_NACIONAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('102', 'SEM CREDITO', '1')",
             "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('04', 'NF PRODUTOR', '1')",
             "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('2D', 'CUPOM FISCAL', '1')",
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO PAULO', 'SP')",
             "UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'",
             "UPDATE CAD_PRODUTO SET COMBUSTIVEL_PERCENTUAL_GLP = 60, COMBUSTIVEL_PERCENTUAL_GNN = 30, "
             "COMBUSTIVEL_PERCENTUAL_GNI = 10 WHERE CADASTRO = 3",
             "UPDATE CAD_PESSOA SET EMAIL = 'cliente@exemplo.com.br' WHERE CADASTRO = 1",
             "UPDATE CAD_EMPRESA SET CNPJ_CPF = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '110.042.490.114', "
             "NOME = 'EMPRESA DE TESTE LTDA', FANTASIA = 'EMPRESA TESTE', ENDERECO = 'RUA UM', NUMERO = 100, "
             "BAIRRO = 'CENTRO', CIDADE = 3550308, NOME_CIDADE = 'SAO PAULO', CEP = '01001-000', "
             "FONE_01 = '(11) 3333-4444', AMBIENTE_NFE = 'Homologação', OPCAO_IMPRESSAO_NFE = 'Retrato', "
             "CODIGO_CIDADE_NFSE = 6291 WHERE CADASTRO = 1",
         }) {
        dm->Firebird.execute(sql);
    }
    // Runs after the updates, so that the session is loaded from the completed rows and not from
    // the earlier ones.
    carrega_dados_sessao();

    const std::string pasta = diretorio_servidor.toStdString() + "/componente/";
    // Creates missing parent folders too and accepts an existing one; the stream below can create
    // a file but not its folder.
    QDir().mkpath(QString::fromStdString(pasta));
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed to the component.
    std::ofstream(pasta + "ZxNFeServicos.ini") << kServicosNfce;
    // Must stay a reference: the settings below have to reach the shared component, not a copy of
    // it.
    fiscal::TConfiguracoesNFe& c = fiscal::componentes_fiscais().ZxNFe1.Configuracoes();
    c.Arquivos().DefinePathSalvar(pasta + "Docs");
    c.Arquivos().DefinePathSchemas(pastaSchemas("nfe-PL_009_V4"));
    c.Arquivos().DefineIniServicos(pasta + "ZxNFeServicos.ini");
    c.Arquivos().PathNFe = pasta + "NFe";
    c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
    c.Certificados().DefineSenha(crypto::teste::kSenha);
    c.Geral().DefineIdCSC("1");
    c.Geral().DefineCSC("0123456789ABCDEF0123456789ABCDEF");
    // Version 2.00 is the one for which `kServicosNfce` carries addresses.
    c.Geral().VersaoQRCode = fiscal::veqr200;
}

// Writes the header first, then the detail rows under the same key. An empty list writes no rows,
// while a list holding one empty entry writes one row of defaults.
void grava_nota_teste(int numero, const ColunasNota& cabecalho, const std::vector<ColunasNota>& itens,
                      const std::vector<ColunasNota>& referenciadas, const std::vector<ColunasNota>& servicos) {
    const ColunasNota chave{{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", numero}};
    ColunasNota base = chave;
    // The amounts are constants that agree with one default product line: 100.00 at 18 percent
    // gives 18.00 of ICMS. Nothing is recalculated, so a test that changes or adds lines must
    // replace the header totals itself when they have to agree.
    const ColunasNota resto{
        {"EMISSAO", QDate(2026, 12, 14)}, {"STATUS", "NFE Pendente"}, {"CLIENTE", 1},
        {"NOME_CLIENTE", "CLIENTE SP"}, {"CNPJ_CPF_CLIENTE", "11.444.777/0001-61"},
        {"IE_RG_CLIENTE", "110042490114"}, {"TIPO_IE", "CONTRIBUINTE"}, {"ENDERECO_CLIENTE", "AV PAULISTA"},
        {"NUMERO_ENDERECO_CLIENTE", "1000"}, {"BAIRRO_CLIENTE", "BELA VISTA"}, {"CIDADE_CLIENTE", 3550308},
        {"NOME_CIDADE_CLIENTE", "SAO PAULO"}, {"ESTADO_CLIENTE", "SP"}, {"CEP_CLIENTE", "01001-000"},
        {"PAIS_CLIENTE", 1058}, {"NOME_PAIS_CLIENTE", "BRASIL"}, {"NATUREZA_OPERACAO_01", "5102"},
        {"DESCRICAO_NATUREZA_OPERACAO_01", "VENDA DE MERCADORIA"}, {"FINALIDADE_EMISSAO_NFE", "Normal"},
        {"FORMA_EMISSAO_NFE", "Normal"}, {"REGIME_TRIBUTARIO", 3}, {"CODIGO_NUMERICO", 12345678},
        {"NOTA_VENDA_CONSUMIDOR_FINAL", "1"}, {"MODALIDADE_FRETE", 9}, {"INDICADOR_FORMA_PAGAMENTO", 0},
        {"TOTAL_PRODUTO", 100.0}, {"TOTAL_NOTA", 100.0}, {"BASE_ICMS", 100.0}, {"VALOR_ICMS", 18.0},
    };
    base.insert(base.end(), resto.begin(), resto.end());
    // Replacing EMPRESA, SERIE or NUMERO through `cabecalho` would change the header alone, since
    // the detail rows take their key from `chave`.
    insere("MOV_NOTA_FISCAL_VENDA", base, cabecalho);
    int seq = 0;
    for (const ColunasNota& item : itens) {
        ColunasNota linha = chave;
        // Built anew for each item because it carries the next SEQ: 1, 2, 3. An item that sets its
        // own SEQ still advances the counter.
        const ColunasNota padrao{
            {"SEQ", ++seq}, {"PRODUTO", 1}, {"DESCRICAO_PRODUTO", "CAMISETA"}, {"UNIDADE_PRODUTO", "UN"},
            {"QUANTIDADE", 1.0}, {"VALOR", 100.0}, {"TOTAL", 100.0}, {"NATUREZA_OPERACAO", "5102"},
            {"CLASSIFICACAO_FISCAL", "61091000"}, {"TRIBUTO_ICMS", "000"}, {"BASE_ICMS", 100.0},
            {"ALIQUOTA_ICMS", 18.0}, {"VALOR_ICMS", 18.0}, {"TRIBUTO_PIS", "01"}, {"TRIBUTO_COFINS", "01"},
        };
        linha.insert(linha.end(), padrao.begin(), padrao.end());
        insere("MOV_IT_NOTA_VENDA_PRODUTO", linha, item);
    }
    for (const ColunasNota& r : referenciadas) {
        // These rows get no defaults beyond the key, not even a SEQ, so the caller supplies
        // whatever else the table needs.
        insere("MOV_IT_NOTA_VENDA_REFERENCIADA", chave, r);
    }
    // Services are numbered from 1 again in their own table.
    seq = 0;
    for (const ColunasNota& s : servicos) {
        ColunasNota linha = chave;
        linha.emplace_back("SEQ", ++seq);
        insere("MOV_IT_NOTA_VENDA_SERVICO", linha, s);
    }
}

// Plain INSERTs, unlike the repeatable ones for the NF-e, so call it once for a given database
// state.
void prepara_servicos_nfse() {
    // The two services differ in service code, tax situation and the municipality flag, so one
    // invoice covers both combinations.
    for (const char* sql : {
             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
             "DESCRICAO, CODIGO_SERVICO, SITUACAO_TRIBUTARIA_SERVICO, TRIBUTA_MUNICIPIO_PRESTADOR) VALUES "
             "(1, 10, '1', '1', 'MANUTENCAO', '1401', 1, '2')",
             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, "
             "DESCRICAO, CODIGO_SERVICO, SITUACAO_TRIBUTARIA_SERVICO, TRIBUTA_MUNICIPIO_PRESTADOR) VALUES "
             "(1, 11, '1', '1', 'INSTALACAO', '0702', 2, '1')",
             "UPDATE CAD_PESSOA SET FANTASIA = 'Oficina & Cia', EMAIL = 'a@x.com.br;b@x.com.br', "
             "COMPLEMENTO = 'SALA 2' WHERE CADASTRO = 1",
         }) {
        dm->Firebird.execute(sql);
    }
}

// The service lines are fixed at 40.00 and 60.00, so a `total_servico` of 100.0 agrees with them,
// and less the 10.00 discount gives the fixed TOTAL_NOTA of 90.00. Other values make the header
// differ from its lines. The texts hold accents, ampersands and angle brackets, which XML must
// escape.
void grava_nota_servicos(int numero, double total_servico) {
    grava_nota_teste(numero,
                     {{"STATUS", "NFSE Gerada"}, {"NOME_CLIENTE", "José da Silva-ME"}, {"TOTAL_NOTA", 90.0},
                      {"TOTAL_PRODUTO", 0.0}, {"TOTAL_SERVICO", total_servico}, {"VALOR_DESCONTO", 10.0},
                      {"ALIQUOTA_ISS", 2.0}, {"VALOR_IMPOSTO_NACIONAL", 4.5}, {"VALOR_IMPOSTO_MUNICIPAL", 1.25},
                      {"OBSERVACAO_EXTRA", "Pedido <urgente> & revisado"}, {"FONE_01_CLIENTE", "(11) 5555&1234"},
                      {"NUMERO_NFSE", 57}},
                     {}, {},
                     {{{"SERVICO", 10}, {"DESCRICAO_SERVICO", "Troca de óleo & filtro <motor>"}, {"TOTAL", 40.0}},
                      {{"SERVICO", 11}, {"DESCRICAO_SERVICO", "Instalação"}, {"TOTAL", 60.0}}});
}

}  // namespace zx::test
