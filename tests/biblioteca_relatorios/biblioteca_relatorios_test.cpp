// The report library through the program's loader: each routine on fixture rows, its preview
// saved as PDF or its text-mode bytes on the INI's LPT1; a missing module or routine does
// nothing.

#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/os/biblioteca_fornecedor.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace zx {
namespace {

using test::Driver;

class BibliotecaRelatoriosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        diretorio_programa.clear();
        const QString banco = QString::fromStdString(dm->Firebird.params().database);
        ASSERT_TRUE(QFile::link(banco, dir.filePath(QStringLiteral("DADOS.FDB"))));
        lpt1 = dir.filePath(QStringLiteral("lpt1.prn"));
        QFile ini(dir.filePath(QStringLiteral("zentorix.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\nLPT1=%2\n")
                      .arg(dir.path(), lpt1)
                      .toUtf8());
        ini.close();
        qputenv("ZX_INI", ini.fileName().toLocal8Bit());

        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', CNPJ_CPF = '12.345.678/0001-95' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, CNPJ_CPF, ENDERECO, NUMERO, BAIRRO, "
                "NOME_CIDADE, ESTADO, TIPO_CLIENTE, NUMERO_CARTAO_FIDELIDADE) VALUES (10, 1, 'ANA CLIENTE', "
                "'111.444.777-35', 'RUA DAS FLORES', 45, 'CENTRO', 'MARINGA', 'PR', '2', 778899)");
        titulo(1234, 1, "10/04/2026", 1234.56, 0);
        titulo(1234, 2, "10/05/2026", 100.00, 0);
        titulo(77, 1, "10/06/2026", 250.00, 5);
        titulo(78, 1, "10/07/2026", 0.01, 5);
    }
    void TearDown() override {
        qunsetenv("ZX_INI");
        test::JanelaTest::TearDown();
    }
    void titulo(int numero, int parcela, const char* vencimento, double valor, int renegociacao) {
        db::Statement st(banco(), "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                                  "SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_RENEGOCIACAO_TITULO, NUMERO_DOCUMENTO) "
                                  "VALUES (1, '001', 'DP', 10, :N, '1', :P, :E, :V, :VALOR, :VALOR, :R, :N)");
        st.param("N") = numero;
        st.param("P") = parcela;
        st.param("E") = QDate(2026, 3, 10);
        st.param("V") = QDate::fromString(QString::fromLatin1(vencimento), QStringLiteral("dd/MM/yyyy"));
        st.param("VALOR") = valor;
        st.param("R") = renegociacao;
        st.execute();
    }
    // Runs the call; the preview it opens is saved as PDF and its text returned.
    QString visualizado(const std::function<bool()>& chamada) {
        const QString pdf = dir.filePath(QStringLiteral("documento.pdf"));
        QFile::remove(pdf);
        bool achou = false;
        const QStringList abertas = test::comJanelas([&] { achou = chamada(); },
                                                     {[&](Driver& d) {
                                                         static_cast<report::PreviewWindow*>(d.janela())->savePdf(pdf);
                                                     }});
        EXPECT_TRUE(achou);
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        return QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    }
    QByteArray impresso() {
        QFile f(lpt1);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString lpt1;
};

const char* const kExtenso1234 = "um mil, duzentos e trinta e quatro reais, e cinquenta e seis centavos.";

TEST_F(BibliotecaRelatoriosTest, TitleRoutinesPreviewEachInstalmentWithItsAmountInWords) {
    struct Caso {
        const char* rotina;
        std::function<bool()> chamada;
        const char* titulo;
    };
    const Caso casos[] = {
        {"imprime_duplicata_windows",
         [] { return chama_dll_relatorios<imprime_duplicata_t>("imprime_duplicata_windows", 1, "001", "DP", 10, 1234, 1); },
         "DUPLICATA"},
        {"imprime_nota_promissoria",
         [] { return chama_dll_relatorios<imprime_nota_promissoria_t>("imprime_nota_promissoria", "001", "DP", 1, 10, 1234, 1); },
         "NOTA PROMISSÓRIA"},
        {"imprime_nota_promissoria_windows",
         [] { return chama_dll_relatorios<imprime_nota_promissoria_t>("imprime_nota_promissoria_windows", "001", "DP", 1, 10, 1234, 1); },
         "NOTA PROMISSÓRIA"},
        {"imprime_carne_cobranca_windows",
         [] { return chama_dll_relatorios<imprime_carne_cobranca_t>("imprime_carne_cobranca_windows", "001", "DP", 10, 1234, 1); },
         "CARNÊ DE PAGAMENTO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        const QString t = visualizado(c.chamada);
        for (const char* esperado : {c.titulo, "COMERCIAL MODELO LTDA", "1234/1", "1234/2", "10 - ANA CLIENTE",
                                     "111.444.777-35", "10/04/2026", "10/05/2026", "1.234,56", "100,00",
                                     "um mil, duzentos e trinta e quatro reais,", "cem reais."}) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
        }
    }
    EXPECT_FALSE(handle_dll_impressao);
}

TEST_F(BibliotecaRelatoriosTest, TextModeRoutinesWriteEscpToLpt1) {
    struct Caso {
        std::function<bool()> chamada;
        const char* titulo;
    };
    const Caso casos[] = {
        {[] { return chama_dll_relatorios<imprime_duplicata_t>("imprime_duplicata_dos", 1, "001", "DP", 10, 1234, 1); }, "DUPLICATA"},
        {[] { return chama_dll_relatorios<imprime_nota_promissoria_t>("imprime_nota_promissoria_dos", "001", "DP", 1, 10, 1234, 1); }, "NOTA PROMISSORIA"},
        {[] { return chama_dll_relatorios<imprime_carne_cobranca_t>("imprime_carne_cobranca_dos", "001", "DP", 10, 1234, 1); }, "CARNE DE PAGAMENTO"},
        {[] { return chama_dll_relatorios<imprime_boleto_bancario_dos_t>("imprime_boleto_bancario_dos", "001", "DP", 10, 1234, 1); }, "BOLETO BANCARIO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QFile::remove(lpt1);
        EXPECT_TRUE(test::comJanelas([&] { EXPECT_TRUE(c.chamada()); }).isEmpty());
        const QByteArray b = impresso();
        EXPECT_TRUE(b.startsWith("\x1B@")) << b.left(20).toHex().toStdString();
        EXPECT_TRUE(b.contains("\x1B" "2"));
        for (const char* esperado : {c.titulo, "COMERCIAL MODELO LTDA", "1234/1", "1234/2", "ANA CLIENTE", "1.234,56"}) {
            EXPECT_TRUE(b.contains(esperado)) << esperado;
        }
        EXPECT_TRUE(b.contains("um mil, duzentos e trinta e quatro reais,"));
    }
}

TEST_F(BibliotecaRelatoriosTest, ReceiptTermRecordsAndInvoice) {
    QString t = visualizado([] {
        return chama_dll_relatorios<imprime_comprovante_nao_fiscal_t>("imprime_comprovante_nao_fiscal", 10, 1, 1234.56, 12.5, 3.0);
    });
    for (const char* e : {"COMPROVANTE NÃO FISCAL", "10 - ANA CLIENTE", "1.234,56", "12,50", "3,00", kExtenso1234}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }

    t = visualizado([] { return chama_dll_relatorios<imprime_termo_renegociacao_divida_t>("imprime_termo_renegociacao_divida", 5, 10); });
    for (const char* e : {"TERMO DE RENEGOCIAÇÃO", "Nº 5", "ANA CLIENTE", "77/1", "78/1", "10/06/2026", "250,01",
                          "duzentos e cinquenta reais, e um centavo."}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }
    EXPECT_FALSE(t.contains(QStringLiteral("1234/1")));

    t = visualizado([] { return chama_dll_relatorios<imprime_ficha_pessoa_t>("imprime_ficha_cliente", 10); });
    for (const char* e : {"FICHA DO CLIENTE", "ANA CLIENTE", "111.444.777-35", "RUA DAS FLORES, 45 - CENTRO", "MARINGA/PR"}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    }
    t = visualizado([] { return chama_dll_relatorios<imprime_ficha_pessoa_t>("imprime_ficha_cartao_fidelidade", 10); });
    EXPECT_TRUE(t.contains(QStringLiteral("FICHA DO CARTÃO FIDELIDADE")));
    EXPECT_TRUE(t.contains(QStringLiteral("778899")));

    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, NOME_CLIENTE, CNPJ_CPF_CLIENTE, "
            "EMISSAO, TOTAL_NOTA, STATUS) VALUES (1, 1, 555, 10, 'ANA CLIENTE', '111.444.777-35', '2026-03-10', 30.5, 'Pendente')");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
            "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 555, 1, 42, 'PARAFUSO SEXTAVADO', 'UN', 2, 15.25, 30.5)");
    t = visualizado([] { return chama_dll_relatorios<imprime_nota_fiscal_t>("imprime_nota_fiscal", 1, 1, 555); });
    for (const char* e : {"NOTA FISCAL", "Nº 555", "Série 1", "ANA CLIENTE", "PARAFUSO SEXTAVADO", "2,000", "15,25", "30,50",
                          "trinta reais, e cinquenta centavos."}) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    }
}

TEST_F(BibliotecaRelatoriosTest, MissingModuleOrRoutineDoesNothing) {
    QFile::remove(lpt1);
    QStringList abertas = test::comJanelas([] {
        EXPECT_FALSE(chama_dll_relatorios<imprime_ficha_pessoa_t>("imprime_ficha_inexistente", 10));
    });
    EXPECT_TRUE(abertas.isEmpty());

    QTemporaryDir vazia;
    diretorio_programa = vazia.path();
    abertas = test::comJanelas([] {
        EXPECT_FALSE(chama_dll_relatorios<imprime_duplicata_t>("imprime_duplicata_dos", 1, "001", "DP", 10, 1234, 1));
    });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_FALSE(QFile::exists(lpt1));
    EXPECT_FALSE(handle_dll_impressao);
    diretorio_programa.clear();

    // Only a full path loads: a bare name would go through the search path.
    os::BibliotecaFornecedor b;
    EXPECT_FALSE(b.carrega(QLatin1String(kArquivoBibliotecaRelatorios)));
    EXPECT_EQ(b.rotina("imprime_ficha_cliente"), nullptr);
    EXPECT_TRUE(b.carrega(caminho_dll_relatorios()));
    EXPECT_NE(b.rotina("imprime_ficha_cliente"), nullptr);
    EXPECT_EQ(b.rotina("imprime_ficha_clientes"), nullptr);
    EXPECT_TRUE(b.libera());
}

}  // namespace
}  // namespace zx
