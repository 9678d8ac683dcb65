// A CT-e correction letter of 20 corrections read from the database, built as the CT-e's
// correction event in the component by the letter window's builder, written and signed, and its
// printout written as PDF: the send itself left out (target: 150 ms). Wall and processor time over
// 7 runs after a warm-up (median, min, max). Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR (the test
// certificates), as the tests do.
#include "common/arquivos_processos.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "transport/fixture_gera_cte.h"
#include "transport/impressao_carta_correcao_cte.h"
#include "transport/umov_carta_correcao_cte.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace zx::test {
namespace {

using CartaCorrecaoCTeBench = GeraCteTest;

constexpr int kCorrecoes = 20;

// The letter's corrections as the sending reads them (each field's group and name, the value),
// put into the component's event batch by the window's event builder.
void monta_evento(db::Connection& banco, const std::string& chave) {
    transporte::EventoCartaCorrecaoCte carta;
    carta.chave = QString::fromStdString(chave);
    carta.cnpj = QStringLiteral("11222333000181");
    carta.emissao = QDateTime(QDate(2026, 12, 2), QTime(10, 0));
    carta.seq = 1;
    db::Statement st(banco, R"sql(SELECT C.GRUPO_CAMPO, C.NOME_CAMPO, I.VALOR_CORRECAO
  FROM MOV_IT_CARTA_CORRECAO_CTE I LEFT JOIN CAD_CAMPOS_CARTA_CORRECAO_CTE C ON C.CADASTRO = I.CAMPO_CORRECAO
 WHERE I.EMPRESA = 1 AND I.SERIE = 1 AND I.NUMERO = 1234 AND I.SEQ = 1 ORDER BY I.ITEM)sql");
    st.execute();
    while (st.next()) {
        carta.correcoes.push_back(
            {st.field(0).asString(), st.field(1).asString(), st.field(2).asString()});
    }
    transporte::monta_evento_carta_correcao_cte(fiscal::componentes_fiscais().ZxCTe, carta);
}

TEST_F(CartaCorrecaoCTeBench, TwentyCorrectionsBuiltSignedAndPrinted) {
    const std::string chave = chave_cte_teste(57, "11222333000181", 1234);
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, EMAIL) VALUES (900, '1', '1', '1', 'DESTINO LTDA', "
        "'d@exemplo.com.br')");
    executa(
        std::string(
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
            "DESTINATARIO, "
            "NOME_DESTINATARIO, IDENTIFICACAO_ARQUIVO_XML_CTE) VALUES (1, 1, 1234, '2026-12-01', "
            "'CTE Autorizada', 900, 'DESTINO LTDA', '") +
        chave + "-cte.xml')");
    executa(std::string("INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, EMISSAO, "
                        "STATUS, IDENTIFICACAO_XML, "
                        "PROTOCOLO_ENVIO_CCE) VALUES (1, 1, 1234, 1, '2026-12-02 10:00:00', 'CCE "
                        "Autorizada', '") +
            chave + "', '135260000000001')");
    for (int i = 1; i <= kCorrecoes; ++i) {
        const std::string n = std::to_string(i);
        executa(
            "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
            "NOME_CAMPO, TIPO_CAMPO) "
            "VALUES (" +
            n + ", 'CAMPO CORRIGIDO " + n + "', 'compl', 'xObs', 'Texto')");
        executa(
            "INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, ITEM, "
            "CAMPO_CORRECAO, VALOR_CORRECAO) "
            "VALUES (1, 1, 1234, 1, " +
            n + ", " + n + ", 'VALOR CORRETO DA CORRECAO NUMERO " + n + "')");
    }
    fiscal::configura_componente_cte();
    fiscal::cte::TZxCTe& cte = fiscal::componentes_fiscais().ZxCTe;
    const QString pdf = QDir(ambiente_->programa).filePath(QStringLiteral("CCe_1234.pdf"));

    std::vector<double> parede, cpu;
    for (int rodada = 0; rodada <= 7; ++rodada) {
        const double p0 = bench::Parede(), c0 = bench::CpuProcesso();
        monta_evento(banco(), chave);
        fiscal::cte::TEventoCTe& lote = cte.EventoCTe();
        ASSERT_TRUE(lote.GeraXML(0));
        const std::string assinado =
            cte.ProvedorSSL().Assinar(lote.Gerador.ArquivoFormatoXML, "eventoCTe", "infEvento");
        ASSERT_TRUE(transporte::grava_pdf_carta_correcao_cte(banco(), 1, 1, 1234, 1, pdf));
        const double p1 = bench::Parede(), c1 = bench::CpuProcesso();
        ASSERT_NE(assinado.find("<SignatureValue>"), std::string::npos);
        ASSERT_EQ(lote.Evento[0].InfEvento.detEvento.infCorrecao.size(),
                  static_cast<size_t>(kCorrecoes));
        ASSERT_GT(QFileInfo(pdf).size(), 0);
        if (rodada > 0) {  // the first run loads fonts and the certificate
            parede.push_back((p1 - p0) * 1000);
            cpu.push_back((c1 - c0) * 1000);
        }
    }
    std::printf("a letter of 20 corrections built, signed and printed as PDF, wall (ms): %s\n",
                bench::Texto(parede, "%.1f").c_str());
    std::printf("                                                     processor (ms): %s\n",
                bench::Texto(cpu, "%.1f").c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/carta_correcao_cte_bench\n");
}

}  // namespace
}  // namespace zx::test
