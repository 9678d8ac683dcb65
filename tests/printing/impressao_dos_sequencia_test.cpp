// The print sequence every text-mode document follows: the template from the server's docs
// folder, pages filled from the value list, repeated lines, the page completed to the half or
// the full form, WIN1252 bytes with CR LF, and the output handed over whole: a file gathers
// the run, a queue gets one job per document, an error sends nothing and says why.

#include "app/sessao.h"
#include "common/impressao_dos.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "printing/modelo_dos_teste.h"
#include "printing/sequencia_impressao_dos.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

#include <vector>

namespace zx::printing {
namespace {

class SequenciaDosTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        folhas(33, 66);
        // The destination dialog's answer: printer.
        contador_linhas_impressao = 2;
        test::mensagens();
    }
    void TearDown() override {
        pausa_final_barra_progresso = 1000;
        test::JanelaTest::TearDown();
    }
    void folhas(int meia, int inteira) {
        executa("UPDATE CAD_EMPRESA SET QTDE_LINHAS_DOS_MEIA_FOLHA = " + std::to_string(meia) +
                ", QTDE_LINHAS_DOS_FOLHA_INTEIRA = " + std::to_string(inteira));
        carrega_dados_sessao();
    }
    // Prints one page of `linhas` with the values from position 1 and the repeated lists.
    static int imprimeUmaPagina(const test::PastaModelosDos& pasta, const QStringList& linhas,
                                const QStringList& valores, const std::vector<int>& repeticoes = {}) {
        pasta.modelo(QStringLiteral("teste.txt"), linhas);
        auto modelo = carrega_modelo_dos(QStringLiteral("teste.txt"));
        EXPECT_TRUE(modelo.has_value());
        DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Teste. Aguarde..."));
        progressoCom(QStringLiteral("Imprimindo o Teste. Aguarde..."));
        doc.iniciaPagina();
        for (int i = 0; i < valores.size(); ++i) {
            doc.valor(i + 1, valores[i]);
        }
        doc.imprimePagina(repeticoes);
        doc.conclui();
        EXPECT_EQ(frmbarra_progresso, nullptr);
        return doc.linhasPagina();
    }
    // The progress window a document opened, with its text.
    static QPointer<Tfrmbarra_progresso> progressoCom(const QString& texto) {
        EXPECT_NE(frmbarra_progresso, nullptr);
        EXPECT_EQ(frmbarra_progresso ? frmbarra_progresso->lbtexto->text() : QString(), texto);
        return frmbarra_progresso;
    }
    static bool fechada(const QPointer<Tfrmbarra_progresso>& janela) {
        return frmbarra_progresso == nullptr && (!janela || !janela->isVisible());
    }
};

TEST_F(SequenciaDosTest, AMissingTemplateIsNamedAndNothingIsWritten) {
    test::PastaModelosDos pasta;
    EXPECT_FALSE(carrega_modelo_dos(QStringLiteral("recibo_cliente_com_titulo.txt")).has_value());
    const QString caminho = pasta.pasta() + QStringLiteral("/docs/recibo_cliente_com_titulo.txt");
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O sistema não conseguiu localizar o arquivo "
                                         "de impressão do documento\rArquivo.: ") +
                          caminho});
    EXPECT_FALSE(pasta.existeSaida());
}

TEST_F(SequenciaDosTest, ThePageIsCompletedToTheHalfOrTheFullFormByItsOwnLineCount) {
    struct Caso {
        int linhas, meia, inteira, brancas;
    } const casos[] = {{30, 33, 66, 4}, {33, 33, 66, 0}, {40, 33, 66, 27}, {66, 33, 66, 0},
                       {70, 33, 66, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        folhas(c.meia, c.inteira);
        test::PastaModelosDos pasta;
        // Two control lines among them: they write no line of their own but count.
        QStringList modelo{QStringLiteral("#15"), QStringLiteral("#18"), QStringLiteral("Cliente: ________")};
        while (modelo.size() < c.linhas) {
            modelo << QStringLiteral("linha %1").arg(modelo.size());
        }
        contador_linhas_impressao = 2;
        EXPECT_EQ(imprimeUmaPagina(pasta, modelo, {QStringLiteral("ANA")}), c.linhas);
        const QStringList saida = pasta.linhasSaida();
        ASSERT_EQ(saida.size(), c.linhas - 2 + c.brancas);
        EXPECT_EQ(saida[0], QStringLiteral("\x0F\x12") + QStringLiteral("Cliente: ANA     "));
        EXPECT_EQ(saida[c.linhas - 3], QStringLiteral("linha %1").arg(c.linhas - 1));
        for (int i = c.linhas - 2; i < saida.size(); ++i) {
            EXPECT_EQ(saida[i], QStringLiteral(" "));
        }
        // The destination dialog's answer survives the print.
        EXPECT_EQ(contador_linhas_impressao, 2);
    }
}

TEST_F(SequenciaDosTest, RepeatedLinesPrintOncePerRowOfTheirListAndNotAtAllForNone) {
    const QStringList modelo{QStringLiteral("Cupom ____"),     QStringLiteral("<repete>"),
                             QStringLiteral("Item ____ ___."), QStringLiteral("--"),
                             QStringLiteral("<repete>"),       QStringLiteral("Pago ______"),
                             QStringLiteral("Fim")};
    struct Caso {
        int itens, pagamentos;
    } const casos[] = {{3, 2}, {0, 2}, {3, 0}, {0, 0}, {1, 1}};
    folhas(20, 66);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " itens, " << c.pagamentos << " pagamentos");
        test::PastaModelosDos pasta;
        QStringList valores{QStringLiteral("42")};
        QStringList esperado{QStringLiteral("Cupom 42  ")};
        for (int i = 1; i <= c.itens; ++i) {
            valores << QStringLiteral("P%1").arg(i) << QString::number(i * 10);
            esperado << QStringLiteral("Item P%1     %2").arg(i).arg(i * 10);
        }
        esperado << QStringLiteral("--");
        for (int i = 1; i <= c.pagamentos; ++i) {
            valores << QStringLiteral("PIX %1").arg(i);
            esperado << QStringLiteral("Pago PIX %1 ").arg(i);
        }
        esperado << QStringLiteral("Fim");
        // Each repetition and each "<repete>" line counts one line of the page.
        const int contadas = 5 + c.itens + c.pagamentos;
        EXPECT_EQ(imprimeUmaPagina(pasta, modelo, valores, {c.itens, c.pagamentos}), contadas);
        const QStringList saida = pasta.linhasSaida();
        EXPECT_EQ(saida.mid(0, esperado.size()), esperado);
        EXPECT_EQ(saida.size(), esperado.size() + (20 - contadas + 1));
    }
    // A "<repete>" beyond the lists given leaves its line printed once.
    test::PastaModelosDos pasta;
    imprimeUmaPagina(pasta, modelo, {QStringLiteral("7"), QStringLiteral("P1"), QStringLiteral("10"),
                                     QStringLiteral("DINHEIRO")},
                     {1});
    EXPECT_EQ(pasta.linhasSaida().mid(0, 5),
              (QStringList{QStringLiteral("Cupom 7   "), QStringLiteral("Item P1     10"), QStringLiteral("--"),
                           QStringLiteral("Pago DINHEI"), QStringLiteral("Fim")}));
}

TEST_F(SequenciaDosTest, TemplateAndOutputAreWin1252BytesWithCrLf) {
    folhas(3, 66);
    test::PastaModelosDos pasta;
    imprimeUmaPagina(pasta, {QStringLiteral("Operação não é válida: ç ã õ"), QStringLiteral("Nome ______")},
                     {QStringLiteral("JOÃO")});
    const QByteArray saida = pasta.bytesSaida();
    EXPECT_EQ(saida, QByteArray("Opera\xe7\xe3o n\xe3o \xe9 v\xe1lida: \xe7 \xe3 \xf5\r\n"
                                "Nome JO\xc3O  \r\n"
                                " \r\n"
                                " \r\n"));
    // The line without fields comes back as the template file holds it.
    QFile modelo(pasta.caminhoModelo(QStringLiteral("teste.txt")));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const QByteArray primeira = modelo.readLine();
    EXPECT_TRUE(primeira.endsWith("\r\n"));
    EXPECT_TRUE(saida.startsWith(primeira));
}

TEST_F(SequenciaDosTest, TemplatesWithCrLfOrBareLfLineEndsReadTheSame) {
    test::PastaModelosDos pasta;
    for (const QByteArray& bytes : {QByteArray("Cabe\xe7" "alho\r\n\r\n#15\r\nFim\r\n"),
                                    QByteArray("Cabe\xe7" "alho\n\n#15\nFim\n"),
                                    QByteArray("Cabe\xe7" "alho\n\r\n#15\nFim")}) {
        SCOPED_TRACE(bytes.toStdString());
        QFile f(pasta.caminhoModelo(QStringLiteral("misto.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const auto modelo = carrega_modelo_dos(QStringLiteral("misto.txt"));
        ASSERT_TRUE(modelo);
        EXPECT_EQ(modelo->linhas, (QStringList{QStringLiteral("Cabeçalho"), QString(), QStringLiteral("#15"),
                                                QStringLiteral("Fim")}));
        EXPECT_EQ(modelo->caminho, pasta.caminhoModelo(QStringLiteral("misto.txt")));
    }
}

// Two pages of a document and a second document, to a file: all in order in the one file.
void imprimeDoisDocumentos(DocumentoDos& doc) {
    for (const char* cliente : {"ANA", "BETO"}) {
        for (int pagina = 1; pagina <= 2; ++pagina) {
            doc.iniciaPagina();
            doc.valor(1, QString::fromLatin1(cliente));
            doc.valor(2, QString::number(pagina));
            doc.imprimePagina();
        }
        doc.terminaDocumento();
    }
}

TEST_F(SequenciaDosTest, AFileGathersEveryPageAndDocumentInOrderAndTheViewerOpensOnceForTxt) {
    struct Caso {
        const char* destino;
        bool relativo;  // a bare name in the working folder
        int aberturas;
    } const casos[] = {{"saida.TXT", true, 1}, {"saida.txt", false, 1}, {"saida.prn", false, 0}};
    folhas(2, 66);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino);
        test::PastaModelosDos pasta(QString::fromLatin1(c.destino));
        const QString anterior = QDir::currentPath();
        if (c.relativo) {
            QDir::setCurrent(pasta.pasta());
            porta_lpt1 = QString::fromLatin1(c.destino);
        }
        // Something already there is replaced by the run.
        {
            QFile velho(pasta.pasta() + QLatin1Char('/') + QString::fromLatin1(c.destino));
            velho.open(QIODevice::WriteOnly);
            velho.write("RESTO DE OUTRA IMPRESSAO\r\n");
        }
        pasta.modelo(QStringLiteral("teste.txt"), {QStringLiteral("Cliente ____ pag ___.")});
        auto modelo = carrega_modelo_dos(QStringLiteral("teste.txt"));
        ASSERT_TRUE(modelo);
        {
            DocumentoDos doc(*modelo, QStringLiteral("Imprimindo. Aguarde..."));
            imprimeDoisDocumentos(doc);
            EXPECT_TRUE(pasta.abertos.isEmpty()) << "the viewer waits for the end of the run";
            doc.conclui();
        }
        QFile f(pasta.pasta() + QLatin1Char('/') + QString::fromLatin1(c.destino));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pagina = " \r\n \r\n";
        EXPECT_EQ(f.readAll(), "Cliente ANA  pag    1\r\n" + pagina + "Cliente ANA  pag    2\r\n" + pagina +
                                   "Cliente BETO pag    1\r\n" + pagina + "Cliente BETO pag    2\r\n" + pagina);
        EXPECT_EQ(pasta.abertos.size(), c.aberturas);
        if (c.aberturas) {
            EXPECT_EQ(pasta.abertos.value(0), porta_lpt1);
        }
        QDir::setCurrent(anterior);
    }
}

TEST_F(SequenciaDosTest, AQueueGetsEachDocumentAsOneJobAndNeverTheViewer) {
    test::FilaImpressaoDos fila;
    folhas(2, 66);
    test::PastaModelosDos pasta;
    porta_lpt1 = QStringLiteral("LPT1");
    pasta.modelo(QStringLiteral("teste.txt"), {QStringLiteral("#27"), QStringLiteral("Cliente ____ pag ___."),
                                               QStringLiteral("#28")});
    auto modelo = carrega_modelo_dos(QStringLiteral("teste.txt"));
    ASSERT_TRUE(modelo);
    DocumentoDos doc(*modelo, QStringLiteral("Imprimindo. Aguarde..."));
    imprimeDoisDocumentos(doc);
    doc.conclui();
    const std::vector<QByteArray> trabalhos = fila.trabalhos();
    ASSERT_EQ(trabalhos.size(), 2u);
    // Three template lines on a half sheet of 2: the full sheet of 66 completes each page.
    const QByteArray brancas = QByteArray(" \r\n").repeated(64);
    for (int d = 0; d < 2; ++d) {
        const QByteArray nome = d == 0 ? "ANA " : "BETO";
        EXPECT_EQ(trabalhos[static_cast<std::size_t>(d)],
                  "\x1B" "ECliente " + nome + " pag    1\r\n\x1B" "F" + brancas + "\x1B" "ECliente " + nome +
                      " pag    2\r\n\x1B" "F" + brancas);
        EXPECT_EQ(fila.argumentos(d), QStringLiteral("-d\nLPT1\n-o\nraw\n"));
    }
    EXPECT_TRUE(pasta.abertos.isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("LPT1")));
}

TEST_F(SequenciaDosTest, AnOutputErrorClosesTheProgressSaysWhyAndSendsNothing) {
    enum class Destino { PastaInexistente, FilaRecusa, Vazio };
    struct Caso {
        const char* nome;
        Destino destino;
        const char* mensagem;  // its start; the reason follows
    } const casos[] = {
        {"path not writable", Destino::PastaInexistente, "Atenção: O documento não foi impresso em "},
        {"printer refuses", Destino::FilaRecusa, "Atenção: O documento não foi impresso em LPT1. Verifique...\r"},
        {"no destination set", Destino::Vazio,
         "Atenção: O documento não foi impresso: o destino da impressão DOS (LPT1) não está configurado. "
         "Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        test::FilaImpressaoDos recusa(true);
        test::PastaModelosDos pasta;
        const QString inexistente = pasta.pasta() + QStringLiteral("/nao/existe/saida.txt");
        porta_lpt1 = c.destino == Destino::FilaRecusa  ? QStringLiteral("LPT1")
                     : c.destino == Destino::Vazio     ? QString()
                                                       : inexistente;
        pasta.modelo(QStringLiteral("teste.txt"), {QStringLiteral("Cliente ____")});
        auto modelo = carrega_modelo_dos(QStringLiteral("teste.txt"));
        ASSERT_TRUE(modelo);
        bool concluiu = false;
        QPointer<Tfrmbarra_progresso> progresso;
        EXPECT_THROW(
            {
                DocumentoDos doc(*modelo, QStringLiteral("Imprimindo. Aguarde..."));
                progresso = progressoCom(QStringLiteral("Imprimindo. Aguarde..."));
                doc.iniciaPagina();
                doc.valor(1, QStringLiteral("ANA"));
                doc.imprimePagina();
                doc.conclui();
                concluiu = true;
            },
            Abort);
        EXPECT_FALSE(concluiu);
        const QStringList m = test::mensagens();
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(c.mensagem))) << m[0].toStdString();
        if (c.destino == Destino::PastaInexistente) {
            EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: O documento não foi impresso em ") + inexistente +
                                        QStringLiteral(". Verifique...\r")))
                << m[0].toStdString();
        }
        if (c.destino == Destino::FilaRecusa) {
            EXPECT_TRUE(m[0].contains(QStringLiteral("fora de linha"))) << m[0].toStdString();
        }
        EXPECT_TRUE(fechada(progresso));
        EXPECT_FALSE(QFile::exists(pasta.pasta() + QStringLiteral("/nao")));
        EXPECT_TRUE(pasta.abertos.isEmpty());
    }
}

TEST_F(SequenciaDosTest, ADocumentPastTheValueListGetsTheMessageAndNothingIsSent) {
    test::PastaModelosDos pasta(QStringLiteral("saida.txt"));
    pasta.modelo(QStringLiteral("teste.txt"), {QStringLiteral("<repete>"), QStringLiteral("Titulo ______")});
    auto modelo = carrega_modelo_dos(QStringLiteral("teste.txt"));
    ASSERT_TRUE(modelo);
    int gravados = 0;
    QPointer<Tfrmbarra_progresso> progresso;
    EXPECT_THROW(
        {
            DocumentoDos doc(*modelo, QStringLiteral("Imprimindo o Recibo. Aguarde..."));
            progresso = progressoCom(QStringLiteral("Imprimindo o Recibo. Aguarde..."));
            doc.iniciaPagina();
            for (int i = 1; i <= kMaximoValoresImpressaoDos + 1; ++i) {
                doc.valor(i, QStringLiteral("T%1").arg(i));
                gravados = i;
            }
            doc.imprimePagina({gravados});
            doc.conclui();
        },
        Abort);
    EXPECT_EQ(gravados, kMaximoValoresImpressaoDos);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Modelo de Impressão Excede o Limite de 20000 Campos. "
                                         "Verifique...")});
    EXPECT_FALSE(pasta.existeSaida());
    EXPECT_TRUE(fechada(progresso));
    EXPECT_TRUE(pasta.abertos.isEmpty());
}

}  // namespace
}  // namespace zx::printing
