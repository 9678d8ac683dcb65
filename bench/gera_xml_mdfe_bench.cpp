// A stored manifest carrying 2,000 CT-e generated as its MDF-e: read from the database, filled
// into the model, signed, validated against the document and road-modal schemas and kept on the
// row. Prints wall and processor time of the whole call over 5 runs (median, min, max); the
// target is 2 s. Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR (the test certificates), as the tests do.
// The second case is the whole of it as the program does it: the manifest's 2,000 document rows
// stored by the window's "Gravar" and its file generated on the question that follows.
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "medidas.h"
#include "platform/ui/grade_itens.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"
#include "transport/fixture_gera_cte.h"
#include "transport/gera_xml_mdfe.h"
#include "transport/umov_manifesto_documento_fiscal.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>

#include <cstdio>
#include <fstream>

namespace zx::test {
namespace {

// The company's own carrier (801) with its tractor 1 and driver 1, issuing MDF-e of series 1
// with its certificate in homologation.
class GeraXmlMdfeBench : public GeraCteTest {
protected:
    // Both cases call this first: the rows they store later refer to carrier 801, its vehicle 1,
    // its driver 1 and city 3509502 by code. The second city they use, 3550308, is not added here.
    void cadastros() {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything that follows can read it.
        std::ofstream((ambiente_->programa + QStringLiteral("/ZxMDFeServicos.ini")).toStdString())
            << "[MDFe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
        // The city is written with UPDATE OR INSERT and so may already be there; the other rows
        // are plain INSERTs and expect their codes to be free.
        for (const char* sql : {
                 "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (3509502, "
                 "'CAMPINAS', 'SP')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CNPJ_CPF, TIPO_TRANSPORTADORA) VALUES "
                 "(801, 'TRANSPORTES AGUIA LTDA', '11.222.333/0001-81', '2')",
                 "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, "
                 "PLACA, ESTADO_PLACA, TARA) VALUES (801, 1, 'Tração', 'ABC-1234', 'SP', 8000)",
                 "INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, TRANSPORTADORA, NOME, CPF) VALUES "
                 "(1, 801, 'JOSE DA SILVA', '123.456.789-09')",
             }) {
            executa(sql);
        }
        // The series set here is the one under which the first case stores its manifest and asks
        // for its file. The certificate is named by the serial the test environment holds.
        empresa("SERIE_MDFE = 1, AMBIENTE_MDFE = 'Homologação', CERTIFICADO_DIGITAL_MDFE = '" +
                ambiente_->serie_empresa + "'");
    }
};

TEST_F(GeraXmlMdfeBench, Generate2000KeyManifest) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    constexpr int kChaves = 2000;
    cadastros();
    // Company 1, series 1 and number 1 are the key that every child row below repeats and that the
    // timed call receives. The totals are written by hand and equal what the second case reaches
    // by summing: 2,000 x 75.00 = 150,000 and 2,000 x 12.00 = 24,000.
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
    // Keys differ by their document number, 1000 to 2999, and SEQ runs from 1 to 2000. The
    // unloading city alternates, even i to SAO PAULO and odd i to CAMPINAS, so each city gets
    // 1,000 documents and no two neighbouring rows share one; the generator has to gather them by
    // city.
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
    // The same manifest is generated in each round and nothing is reset in between, so from the
    // second round on the call starts from the row as the round before left it.
    for (int rodada = 0; rodada < 5; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        const QString chave = transporte::gera_arquivo_xml(1, 1, 1);
        // Both clocks are read before the checks, so that these do not count in the figures.
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        // An access key has 44 digits, so an empty or cut result stops the test here, before any
        // figures are printed.
        ASSERT_EQ(chave.size(), 44);
        const fiscal::mdfe::TMDFe& m =
            fiscal::componentes_fiscais().ZxMDFe.Manifestos.ObtemItem(0).MDFe;
        ASSERT_EQ(m.tot.qCTe, kChaves);
        // Two groups, one per city, although the rows alternate between the cities; a new group at
        // each change of city would give 2,000.
        ASSERT_EQ(m.infDoc.infMunDescarga.Count(), static_cast<size_t>(2));
    }
    // The text returned by Texto is a temporary that lives until the end of the printf statement,
    // so its c_str() is valid for the call.
    std::printf("generate, sign, validate and store a manifest of 2,000 CT-e keys, wall (s): %s\n",
                bench::Texto(parede).c_str());
    std::printf("                                                      processor (s): %s\n",
                bench::Texto(cpu).c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gera_xml_mdfe_bench\n");
}

// Typed into the window outside the clock (2,000 keys of the company's authorised CT-e, each
// giving its city and amounts, one driver, one loading city); timed: "Gravar" with the focus,
// which stores the header and the three lists in one transaction, then "Sim" to the file's
// question: generated, signed, validated and kept on the row.
TEST_F(GeraXmlMdfeBench, Save2000KeyManifestThroughTheWindowThenGenerate) {
    ZX_EXIGE_SCHEMAS("mdfe-3.00");
    constexpr int kChaves = 2000;
    constexpr int kRodadas = 5;
    cadastros();
    // This customer is the recipient of every CT-e below and lives in CAMPINAS, while half the
    // CT-e name SAO PAULO as the recipient's city. The two unloading cities expected at the end
    // therefore depend on the city written on each CT-e.
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE) VALUES (802, 'CLIENTE CAMPINAS', "
        "3509502)");
    executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'SP')");
    // Used for the stored CT-e and for the key given to the window, so that both agree; the stored
    // column also carries the "-cte.xml" ending.
    const auto chave = [](int i) {
        return QString::fromStdString(chave_cte_teste(57, "11222333000181", 1000 + i));
    };
    // The amounts are chosen so that the manifest's totals are easy to check: 2,000 x 75.00 gives
    // goods of 150,000 and 2,000 x 12.00 gives a weight of 24,000.
    for (int i = 0; i < kChaves; ++i) {
        insere("MOV_CONHECIMENTO_TRANSPORTE",
               {{"EMPRESA", 1},
                {"SERIE", 1},
                {"NUMERO", 1000 + i},
                {"EMISSAO", QDateTime(QDate(2026, 12, 1), QTime(0, 0))},
                {"STATUS", "CTE Autorizada"},
                {"DESTINATARIO", 802},
                {"CIDADE_DESTINATARIO", i % 2 ? 3509502 : 3550308},
                {"NOME_CIDADE_DESTINATARIO", i % 2 ? "CAMPINAS" : "SAO PAULO"},
                {"TOTAL_NOTA_FISCAL", 75.0},
                {"FRETE_PESO", 12.0},
                {"TOTAL", 10.0},
                {"IDENTIFICACAO_ARQUIVO_XML_CTE", chave(i) + QStringLiteral("-cte.xml")}});
    }
    std::vector<double> parede, cpu, digitacao;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        const double d0 = bench::Parede();
        numero_documento = 0;  // a new manifest: the one just stored is handed over otherwise
        transporte::Tfrmmov_manifesto_documento_fiscal j;
        j.show();
        // Widgets take the keyboard focus only in the active window, and the pending events must
        // run before the driver starts typing.
        QApplication::setActiveWindow(&j);
        QCoreApplication::processEvents();
        Driver d(&j);
        d.digita(QStringLiteral("edtrota"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtveiculo_tracao"), QStringLiteral("1"));
        // The focus leaves the vehicle field before the header columns are set directly in the
        // dataset.
        d.foca(QStringLiteral("edttomador"));
        j.cabecalho().fieldByName("UNIDADE_MEDIDA_CARGA").setValue(QStringLiteral("KG"));
        j.cabecalho().fieldByName("UF_FINAL_DESCARREGAMENTO").setValue(QStringLiteral("SP"));
        j.cabecalho().post();
        // Adds a row through the grid, fills it through the dataset behind it and posts it. The
        // same index serves both: 0 is the documents, 1 the drivers, 2 the loading cities.
        const auto linha = [&j](std::size_t grade, const ColunasCte& colunas) {
            j.grade(grade).novaLinha();
            db::ClientDataSet& l = j.registro().detalhe(grade);
            for (const auto& [coluna, valor] : colunas) {
                l.fieldByName(coluna).setValue(valor);
            }
            l.post();
        };
        // Only the key is given; the totals read back after the save show that the amounts were
        // taken from the CT-e.
        for (int i = 0; i < kChaves; ++i) {
            linha(0, {{"IDENTIFICACAO_ARQUIVO_XML", chave(i)}});
        }
        linha(1, {{"CONDUTOR", 1},
                  {"NOME_CONDUTOR", "JOSE DA SILVA"},
                  {"CPF_CONDUTOR", "123.456.789-09"}});
        linha(2, {{"CIDADE", 3550308}, {"NOME_CIDADE", "SAO PAULO"}, {"ESTADO", "SP"}});
        // Makes sure that no row was refused or merged before the clock starts, as a shorter list
        // would give a flattering time.
        ASSERT_EQ(j.registro().detalhe(0).recordCount(), kChaves);
        digitacao.push_back(bench::Parede() - d0);
        // The result is dropped on purpose: messages from the typing are taken away here, so that
        // the list compared below holds only those of the save.
        mensagens();

        // One answer, "Sim", for the one question; the success notice needs none. It has to be in
        // place before the key is pressed, because the question comes up while that call is still
        // running.
        messages().answers = {true};
        d.foca(QStringLiteral("btngravar"));
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        // The save, the question and the generation all happen inside this one call, which is why
        // the clocks stop right after it.
        d.tecla(Qt::Key_F10);
        parede.push_back(bench::Parede() - p0);
        cpu.push_back(bench::CpuProcesso() - c0);
        messages().answers.clear();
        const QStringList ditas = mensagens();
        ASSERT_EQ(
            ditas,
            (QStringList{QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML do Manifesto ?"),
                         QStringLiteral("Atenção: Arquivo XML Gerado com Sucesso.")}))
            << ditas.join(QLatin1Char('\n')).toStdString();
        // Each round stores a new manifest, numbered from 1: round 0 reads back number 1, round 4
        // number 5.
        const QString numero = QString::number(rodada + 1);
        // The sum supports the count: SEQ 1 to 2000 adds up to 2000 x 2001 / 2 = 2,001,000, so the
        // row expected is "2000|2001000". A repeated or skipped number would normally shift the
        // sum even with the right count.
        EXPECT_EQ(
            linhas(QStringLiteral("SELECT COUNT(*), SUM(SEQ) FROM MOV_IT_MANIFESTO_DOCUMENTO "
                                  "WHERE NUMERO = ") +
                   numero),
            QStringList{QStringLiteral("%1|%2").arg(kChaves).arg(kChaves * (kChaves + 1) / 2)});
        // The casts give text without decimals, and section() keeps the first three columns for
        // the comparison. If no row is found, value(0) yields an empty string, and the check fails
        // without reading past the list.
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, CAST(VALOR_TOTAL_MERCADORIA AS INTEGER), "
                                        "CAST(PESO_TOTAL_MERCADORIA AS INTEGER), "
                                        "CHAR_LENGTH(IDENTIFICACAO_ARQUIVO_XML) FROM "
                                        "MOV_MANIFESTO_DOC_ELETRONICO WHERE NUMERO = ") +
                         numero)
                      .value(0)
                      .section(QLatin1Char('|'), 0, 2),
                  QStringLiteral("MDFE Gerado|150000|24000"));
        const fiscal::mdfe::TMDFe& m =
            fiscal::componentes_fiscais().ZxMDFe.Manifestos.ObtemItem(0).MDFe;
        ASSERT_EQ(m.tot.qCTe, kChaves);
        ASSERT_EQ(m.infDoc.infMunDescarga.Count(), static_cast<size_t>(2));
        j.reject();
    }
    std::printf("2,000 keys typed into the window (not counted), wall (s): %s\n",
                bench::Texto(digitacao).c_str());
    std::printf(
        "\"Gravar\" stores the manifest and its file is generated, signed, validated and "
        "stored, wall (s): %s\n",
        bench::Texto(parede).c_str());
    std::printf("                                                      processor (s): %s\n",
                bench::Texto(cpu).c_str());
    // The filter matches this case alone, as the first one has no "Window" in its name.
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gera_xml_mdfe_bench --gtest_filter='*Window*'\n");
}

}  // namespace
}  // namespace zx::test
