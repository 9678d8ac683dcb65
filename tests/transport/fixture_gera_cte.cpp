#include "transport/fixture_gera_cte.h"

#include "app/sessao.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/db/statement.h"
#include "support/schemas.h"

#include <QDateTime>

#include <fstream>

namespace zx::test {

std::string chave_cte_teste(int modelo, const char* cnpj, int numero) {
    return fiscal::MontaChaveAcesso(35, cnpj, modelo, 1, numero, 1, 10000000 + numero,
                                    fiscal::CodificaData(2026, 12, 1));
}

std::string chave_agrupada(const std::string& chave) {
    std::string r;
    for (size_t i = 0; i < chave.size(); i += 4) {
        r += (i ? " " : "") + chave.substr(i, 4);
    }
    return r;
}

ColunasCte parte_cte_teste(const char* papel, const char* nome, const char* cnpj, const char* ie,
                           const char* tipo_ie, int cidade, const char* nome_cidade,
                           const char* estado) {
    // The column names live as long as the program: the lists keep pointers to them.
    static std::vector<std::unique_ptr<std::string>> nomes;
    auto c = [papel](const char* coluna) {
        nomes.push_back(std::make_unique<std::string>(std::string(coluna) + "_" + papel));
        return nomes.back()->c_str();
    };
    return {{c("NOME"), nome},
            {c("ENDERECO"), "RUA DAS FLORES"},
            {c("NUMERO_ENDERECO"), "10"},
            {c("BAIRRO"), "CENTRO"},
            {c("CEP"), "01001-000"},
            {c("CIDADE"), cidade},
            {c("NOME_CIDADE"), nome_cidade},
            {c("ESTADO"), estado},
            {c("CNPJ_CPF"), cnpj},
            {c("IE_RG"), ie},
            {c("TIPO_IE"), tipo_ie},
            {c("FONE"), "(11) 3333-4444"},
            {c("PAIS"), 1058},
            {c("NOME_PAIS"), "BRASIL"}};
}

ColunasCte junta_colunas(ColunasCte a, const ColunasCte& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace {

ColunasCte cabecalho_cte_teste(int numero) {
    ColunasCte c{{"EMPRESA", 1},
                 {"SERIE", 1},
                 {"NUMERO", numero},
                 {"CODIGO_NUMERICO", 12345678},
                 {"EMISSAO", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
                 {"HORA", "10:00"},
                 {"STATUS", "CTE Pendente"},
                 {"FANTASIA_REMETENTE", "MÓVEIS SÃO JOSÉ"},
                 {"TIPO_TOMADOR", "Remetente"},
                 {"FORMA_PAGAMENTO", "Pago"},
                 {"FORMA_EMISSAO_CTE", "Normal"},
                 {"TIPO_CTE", "CT-e Normal"},
                 {"MODALIDADE_CTE", "Rodoviário"},
                 {"TIPO_SERVICO_CTE", "Normal"},
                 {"TIPO_RETIRADA_MERCADORIA", "Não"},
                 {"INDICADOR_LOTACAO", "Não"},
                 {"TIPO_NOTA_FISCAL", "NFe"},
                 {"MODELO_NF_REFERENCIADA", "55"},
                 {"NATUREZA_OPERACAO", "5.353.01"},
                 {"DESCRICAO_NATUREZA_OPERACAO", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
                 {"DESCRICAO_NATUREZA_NOTA_FISCAL", "PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"},
                 {"TRIBUTO_ICMS", "000"},
                 {"ALIQUOTA_ICMS", 12.0},
                 {"BASE_ICMS", 150.0},
                 {"VALOR_ICMS", 18.0},
                 {"TOTAL", 150.0},
                 {"TOTAL_NOTA_FISCAL", 1000.0},
                 {"UNIDADE_NOTA_FISCAL", "KG"},
                 {"QUANTIDADE_NOTA_FISCAL", 250.5},
                 {"PRODUTO_PREDOMINANTE", "MÓVEIS"},
                 {"PREVISAO_ENTREGA", QDateTime(QDate(2026, 12, 20), QTime(0, 0))},
                 {"PLACA", "ABC-1234"},
                 {"NOME_SEGURADORA", "SEGURADORA BRASILEIRA DE CARGAS E TRANSPORTES S.A."},
                 {"NUMERO_APOLICE", "123456"},
                 {"CONSUMIDOR_FINAL", "1"},
                 {"DATA_DECLARACAO_ANULACAO", QDate(2026, 12, 10)}};
    for (const ColunasCte& p :
         {parte_cte_teste("REMETENTE", "MÓVEIS SÃO JOSÉ LTDA", "11.444.777/0001-61",
                          "110.042.490.114", "CONTRIBUINTE", 3550308, "SÃO PAULO", "SP"),
          parte_cte_teste("DESTINATARIO", "LOJA DE CAMPINAS LTDA", "22.333.444/0001-81", "",
                          "ISENTO", 3509502, "CAMPINAS", "SP"),
          parte_cte_teste("TOMADOR", "MÓVEIS SÃO JOSÉ LTDA", "11.444.777/0001-61",
                          "110.042.490.114", "CONTRIBUINTE", 3550308, "SÃO PAULO", "SP")}) {
        c.insert(c.end(), p.begin(), p.end());
    }
    return c;
}

}  // namespace

void GeraCteTest::SetUp() {
    ZX_EXIGE_SCHEMAS("cte-3.00a");
    JanelaTest::SetUp();
    if (HasFatalFailure()) {
        return;
    }
    ambiente_ = std::make_unique<fiscal::teste_config::AmbienteFiscal>();
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxCTeServicos.ini")).toStdString())
        << "[CTe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n"
           "[CTe_SP_P]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
    for (
        const char* sql : {
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3550308, 'SAO "
            "PAULO', 'SP')",
            "UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET CODIGO_ESTADO_IBGE = 35 WHERE ESTADO = 'SP'",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('000', "
            "'TRIBUTADA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('020', "
            "'REDUCAO')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('040', 'ISENTA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('041', 'NAO "
            "TRIBUTADA')",
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO) VALUES ('090', 'OUTRAS')",
            "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) "
            "VALUES (1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE')",
        }) {
        executa(sql);
    }
    empresa(
        "CNPJ_CPF = '11.222.333/0001-81', INSCRICAO_ESTADUAL = '110.042.490.114', "
        "NOME = 'TRANSPORTES ÁGUIA LTDA', FANTASIA = 'ÁGUIA', ENDERECO = 'RUA UM', NUMERO = 100, "
        "BAIRRO = 'CENTRO', CIDADE = 3550308, NOME_CIDADE = 'SAO PAULO', CEP = '01001-000', "
        "FONE_01 = '(11) 3333-4444', AMBIENTE_CTE = 'Homologação', REGISTRO_TRANSPORTE_RODOVIARIO "
        "= '12345678', "
        "REGIME_TRIBUTARIO_NOTA_VENDA = '3', CERTIFICADO_DIGITAL_CTE = '" +
        ambiente_->serie_empresa + "'");
}

void GeraCteTest::TearDown() {
    ambiente_.reset();
    JanelaTest::TearDown();
}

void GeraCteTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

void GeraCteTest::insere(const char* tabela, const ColunasCte& colunas) {
    std::string nomes, marcas;
    for (size_t i = 0; i < colunas.size(); ++i) {
        nomes += (i ? ", " : "") + std::string(colunas[i].first);
        marcas += (i ? ", :P" : ":P") + std::to_string(i);
    }
    db::Statement st(
        banco(), "INSERT INTO " + std::string(tabela) + " (" + nomes + ") VALUES (" + marcas + ")");
    for (size_t i = 0; i < colunas.size(); ++i) {
        st.param("P" + std::to_string(i)) = colunas[i].second;
    }
    st.execute();
}

void GeraCteTest::grava_cte(int numero, const ColunasCte& sobre,
                            const std::vector<std::string>& chaves) {
    ColunasCte c = cabecalho_cte_teste(numero);
    for (const auto& [nome, valor] : sobre) {
        bool achou = false;
        for (auto& b : c) {
            if (std::string(b.first) == nome) {
                b.second = valor;
                achou = true;
            }
        }
        if (!achou) {
            c.emplace_back(nome, valor);
        }
    }
    insere("MOV_CONHECIMENTO_TRANSPORTE", c);
    int seq = 0;
    for (const std::string& k : chaves) {
        insere("MOV_IT_CONHECIMENTO_TRANSPORTE", {{"EMPRESA", 1},
                                                  {"SERIE", 1},
                                                  {"NUMERO", numero},
                                                  {"SEQ", ++seq},
                                                  {"ARQUIVO_XML_NFE", chave_agrupada(k).c_str()}});
    }
    insere("MOV_IT_CONHECIMENTO_VALOR", {{"EMPRESA", 1},
                                         {"SERIE", 1},
                                         {"NUMERO", numero},
                                         {"SEQ", 1},
                                         {"CONHECIMENTO_TIPO_VALOR", 1},
                                         {"CONHECIMENTO_TIPO_VALOR_DESC", "FRETE PESO  "},
                                         {"VALOR", 150.0},
                                         {"SOMA_TOTAL", "Sim"}});
    insere("MOV_IT_CONHECIMENTO_VALOR", {{"EMPRESA", 1},
                                         {"SERIE", 1},
                                         {"NUMERO", numero},
                                         {"SEQ", 2},
                                         {"CONHECIMENTO_TIPO_VALOR", 5},
                                         {"CONHECIMENTO_TIPO_VALOR_DESC", "PEDAGIO"},
                                         {"VALOR", 20.0},
                                         {"SOMA_TOTAL", "Não"}});
}

}  // namespace zx::test
