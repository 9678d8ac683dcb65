// A goods receipt of 200 shippers' NF-e turned into 200 CT-e by the CT-e window: each priced by
// its recipient's postcode range, saved with the receipt row that points to it, signed,
// validated against the schemas and kept on its row. The first run creates them, the later ones
// rebuild them in place. Prints wall and processor time of the whole run (median, min, max); the
// target is 30 s. Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR, as the transport tests do.
#include "common/empresa_fiscal.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>

#include <cstdio>

namespace zx::test {
namespace {

using GeraCteRecebimentoBench = GeraCteTest;

// Prepares one receipt of 200 purchase invoices and has the transport window generate its
// documents three times over the same rows. The registers go in first, then the invoices with
// their receipt rows, then the company's settings, all before a window exists. Each pass uses a
// new window, times only the generation, and then checks that there are exactly 200 priced
// documents and 200 receipt rows pointing to one, so a rebuild that added rows instead of
// replacing them would fail.
TEST_F(GeraCteRecebimentoBench, Generate200CtesFromAReceipt) {
    constexpr int kNotas = 200;
    edicao_sistema = edicao_cargas;
    // The order follows the references: the country is there before the city and the people that
    // name it, and UPDATE OR INSERT copes with a country already present. Recipient 702 has
    // postcode 13.100-000, inside the range 13.000-000 to 13.499-999, while sender 701 at
    // 01001-000 is outside it, so only the recipient's postcode finds a price.
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_PAIS (CADASTRO, NOME) VALUES (1058, 'BRASIL')",
             "UPDATE CAD_CIDADE SET PAIS = 1058 WHERE CADASTRO = 3550308",
             "UPDATE CAD_NATUREZA_OPERACAO SET INCIDE_ICMS = '2', TRIBUTO_ICMS = '000', "
             "DESCRICAO_NOTA_FISCAL = 'PREST. SERV. TRANSPORTE' WHERE "
             "EMPRESA = 1 AND CADASTRO = '5.353.01'",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, "
             "CIDADE, CNPJ_CPF, IE_RG, TIPO_IE, FONE_01, PAIS, CONSUMIDOR_FINAL) VALUES (701, "
             "'FABRICA DE MOVEIS LTDA', 'RUA UM', '1', 'CENTRO', '01001-000', 3550308, "
             "'11.444.777/0001-61', '110.042.490.114', 'CONTRIBUINTE', '(11) 3333-4444', 1058, "
             "'1')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, "
             "CIDADE, CNPJ_CPF, TIPO_IE, FONE_01, PAIS, CONSUMIDOR_FINAL) VALUES (702, "
             "'LOJA DO INTERIOR LTDA', 'RUA DOIS', '2', 'CENTRO', '13.100-000', 3550308, "
             "'22.333.444/0001-81', 'ISENTO', '(11) 3333-4444', 1058, '1')",
             "INSERT INTO CAD_FAIXA_CEP (EMPRESA, CADASTRO, CEP_INICIAL, CEP_FINAL, DESCRICAO, "
             "VALOR_ADICIONAL, PERCENTUAL_NOTA_FISCAL, PERCENTUAL_FIXO, INATIVO) VALUES (1, 1, "
             "'13.000-000', '13.499-999', 'INTERIOR', 5, 0.3, 10, 1)",
             "INSERT INTO CAD_IT_FAIXA_CEP_FIXO (EMPRESA, FAIXA_CEP, SEQ, UNIDADE, QUANTIDADE, "
             "VALOR_FIXO) VALUES (1, 1, 1, 'KG', 100, 80)",
             "INSERT INTO CAD_IT_FAIXA_CEP_EXCEDENTE (EMPRESA, FAIXA_CEP, SEQ, UNIDADE, "
             "VALOR_EXCEDENTE) VALUES (1, 1, 1, 'KG', 0.9)",
             "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, STATUS, "
             "TIPO_SERVICO_CTE) VALUES (1, 1, CURRENT_DATE, 'Lançado', 'Normal')",
         }) {
        executa(sql);
    }
    // Each invoice gets its own number and weight: i = 1 is number 5001 at 21, i = 200 is number
    // 5200 at 220. The weights cross the 100 KG of the fixed price row: i = 80 weighs exactly 100
    // and the 120 invoices after it weigh more.
    for (int i = 1; i <= kNotas; ++i) {
        // Built from the sender's CNPJ digits and the invoice number, so it differs for each
        // invoice. The same key goes into the invoice and its receipt row, and the two must stay
        // equal.
        const std::string chave = chave_cte_teste(55, "11444777000161", 5000 + i);
        executa(
            "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, "
            "SERIE_NOTA_FISCAL, FORNECEDOR, DESTINATARIO, STATUS, TOTAL_NOTA, QUANTIDADE, "
            "PESO_BRUTO, CUBAGEM, CHAVE_ACESSO) VALUES (1, " +
            std::to_string(i) + ", " + std::to_string(5000 + i) +
            ", '1', 701, 702, 'Lançada', 1500, 1, " + std::to_string(20 + i) + ", 0.1, '" + chave +
            "')");
        // The link is by entry number i, the NUMERO of the invoice just inserted, and not by its
        // printed number 5000 + i.
        executa(
            "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
            "NUMERO_LANCAMENTO_COMPRA, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, " +
            std::to_string(i) + ", " + std::to_string(i) + ", '" + chave + "')");
    }
    empresa(
        "ESTADO = 'SP', SERIE_CTE = 1, FORMA_PAGAMENTO_CTE = 'Pago', PRODUTO_PADRAO_CTE = "
        "'MOVEIS', TOMADOR_CTE = 'Remetente', REMETENTE_PADRAO_CTE = NULL, CFOP_CTE_INTERNA = "
        "'5.353.01', PESO_POR_METRO_CUBICO = 300, TIPO_VALOR_PADRAO = 2, TIPO_VALOR_EXCEDENTE = "
        "3, TIPO_VALOR_AD_VALOREM = 4, TIPO_VALOR_ADICIONAL = 5, TIPO_VALOR_PERC_ADICIONAL = 6");
    // These are globals that outlive a window; clearing them keeps a document chosen earlier from
    // carrying over into this one.
    numero_documento = 0;
    serie_documento.clear();

    std::vector<double> parede, cpu;
    for (int rodada = 0; rodada < 3; ++rodada) {
        // Built, shown and given its pending events before the clocks are read, so opening the
        // window does not count as generation time.
        transporte::Tfrmmov_conhecimento_transporte j;
        j.show();
        QApplication::processEvents();
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        bool gerou = false;
        try {
            // The argument is the number of the receipt inserted above.
            gerou = j.GeraCTesRecebimento(1);
        } catch (const std::exception&) {
            // The messages the window showed usually tell more than the exception, so they are
            // printed before it is thrown on unchanged to the test framework.
            for (const auto& m : messages().shown) {
                std::printf("%s\n", m.text.toStdString().c_str());
            }
            throw;
        }
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        ASSERT_TRUE(gerou);
        // Checked in every pass: if the second pass created new documents beside the old ones, the
        // count would be 400. TOTAL > 0 also rejects a document saved without a price.
        ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CONHECIMENTO_TRANSPORTE WHERE "
                                        "STATUS = 'CTE Gerada' AND TOTAL > 0")),
                  QStringList{QString::number(kNotas)});
        ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_RECEBIMENTO_MERCAD_NOTA WHERE "
                                        "NUMERO_CONHECIMENTO > 0")),
                  QStringList{QString::number(kNotas)});
        // Cleared so that an exception in a later pass prints only the messages of that pass.
        messages().shown.clear();
    }
    std::printf("200 CT-e priced, saved, signed and validated from a receipt, wall (s): %s\n",
                bench::Texto(parede).c_str());
    std::printf("                                                    processor (s): %s\n",
                bench::Texto(cpu).c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gera_cte_recebimento_bench\n");
}

}  // namespace
}  // namespace zx::test
