// A stored manifest carrying 2,000 CT-e generated as its MDF-e: read from the database, filled
// into the model, signed, validated against the document and road-modal schemas and kept on the
// row. Prints wall and processor time of the whole call over 5 runs (median, min, max); the
// target is 2 s. Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR (the test certificates), as the tests do.
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "medidas.h"
#include "support/schemas.h"
#include "transport/fixture_gera_cte.h"
#include "transport/gera_xml_mdfe.h"

#include <QDate>
#include <QDateTime>

#include <cstdio>
#include <fstream>

namespace zx::test {
namespace {

using GeraXmlMdfeBench = GeraCteTest;

TEST_F(GeraXmlMdfeBench, Generate2000KeyManifest) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    constexpr int kChaves = 2000;
    std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
        << "[MDFe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
    for (const char* sql : {
             "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3509502, "
             "'CAMPINAS', 'SP')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF) VALUES (801, 'TRANSPORTES "
             "AGUIA LTDA', '11.222.333/0001-81')",
             "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
             "PLACA, ESTADO_PLACA, TARA) VALUES (801, 1, 'Tração', 'ABC-1234', 'SP', 8000)",
             "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
             "(1, 801, 'JOSE DA SILVA', '123.456.789-09')",
         }) {
        executa(sql);
    }
    empresa("SERIE_MDFE = 1, AMBIENTE_MDFE = 'Homologação', CERTIFICADO_DIGITAL_MDFE = '" +
            ambiente_->serie_empresa + "'");
    insere("MOV_MANIFESTO_DOC_ELETRONICO",
           {{"EMPRESA", 1},
            {"SERIE", 1},
            {"NUMERO", 1},
            {"CODIGO_NUMERICO", 4711},
            {"EMISSAO", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
            {"STATUS", "MDFE Pendente"},
            {"UNIDADE_MEDIDA_CARGA", "KG"},
            {"TIPO_DOCUMENTO", "CTe"},
            {"MODALIDADE_TRANSPORTE", "Rodoviário"},
            {"FORMA_EMISSAO", "Normal"},
            {"TRANSPORTADORA", 801},
            {"VEICULO_TRACAO", 1},
            {"VALOR_TOTAL_MERCADORIA", 150000.0},
            {"PESO_TOTAL_MERCADORIA", 24000.0},
            {"UF_FINAL_DESCARREGAMENTO", "SP"},
            {"TIPO_RESPONSAVEL_SEGURO", "Emitente do MDF-e"},
            {"NUMERO_APOLICE", "APO-123"},
            {"NUMERO_AVERBACAO", "AVER-0001"}});
    insere("MOV_IT_MANIFESTO_CONDUTOR",
           {{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"SEQ", 1}, {"CONDUTOR", 1}});
    insere("MOV_IT_MANIFESTO_CI_CARREGA",
           {{"EMPRESA", 1}, {"SERIE", 1}, {"NUMERO", 1}, {"SEQ", 1}, {"CIDADE", 3550308}});
    for (int i = 0; i < kChaves; ++i) {
        insere("MOV_IT_MANIFESTO_DOCUMENTO",
               {{"EMPRESA", 1},
                {"SERIE", 1},
                {"NUMERO", 1},
                {"SEQ", i + 1},
                {"IDENTIFICACAO_ARQUIVO_XML",
                 QString::fromStdString(chave_cte_teste(57, "11222333000181", 1000 + i))},
                {"CIDADE_DESCARREGAMENTO", i % 2 ? 3509502 : 3550308},
                {"NOME_CIDADE_DESCARREGAMENTO", i % 2 ? "CAMPINAS" : "SAO PAULO"}});
    }
    std::vector<double> parede, cpu;
    for (int rodada = 0; rodada < 5; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        const QString chave = transporte::gera_arquivo_xml(1, 1, 1);
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        ASSERT_EQ(chave.size(), 44);
        const fiscal::mdfe::TMDFe& m =
            fiscal::componentes_fiscais().ZxMDFe.Manifestos.ObtemItem(0).MDFe;
        ASSERT_EQ(m.tot.qCTe, kChaves);
        ASSERT_EQ(m.infDoc.infMunDescarga.Count(), static_cast<size_t>(2));
    }
    std::printf("generate, sign, validate and store a manifest of 2,000 CT-e keys, wall (s): %s\n",
                bench::Texto(parede).c_str());
    std::printf("                                                      processor (s): %s\n",
                bench::Texto(cpu).c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gera_xml_mdfe_bench\n");
}

}  // namespace
}  // namespace zx::test
