// Writes pictures of the CT-e issuance window showing a stored CT-e with three NF-e keys and
// four value lines (its documents page and its values page), on the tests' database. Run by
// tests/captura_conhecimento_transporte.sh.
#include "app/sessao.h"
#include "common/uglobal.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <string>

namespace {

// Borrows the test fixture's database and helpers outside a test run. TestBody is pure virtual in
// GoogleTest and needs a body before an object can be made; prepara and encerra open up the
// protected SetUp and TearDown, and main must call them in pairs.
struct Ambiente : zx::test::GeraCteTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::GeraCteTest::executa;
    using zx::test::GeraCteTest::grava_cte;
};

// Draws the widget into a picture and saves it in the format of the file's suffix. The path goes
// to stdout only once written; a failure goes to stderr.
bool grava(QWidget& janela, const QString& arquivo) {
    if (janela.grab().save(arquivo)) {
        std::printf("%s\n", qPrintable(arquivo));
        return true;
    }
    std::fprintf(stderr, "could not write %s\n", qPrintable(arquivo));
    return false;
}

}  // namespace

// Takes the path of the first picture as its optional argument; the second picture's name is
// derived from it. Returns 1 if the preparation or either picture fails.
int main(int argc, char** argv) {
    // An offscreen screen of a workstation's size, so the window is drawn whole, unscrolled.
    QTemporaryDir pasta;
    const QString tela = pasta.filePath(QStringLiteral("tela.json"));
    {
        // The inner block closes the file, and so flushes it, before Qt reads it.
        QFile f(tela);
        if (!f.open(QIODevice::WriteOnly)) {
            return 1;
        }
        f.write(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96}]})");
    }
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + tela).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("conhecimento_transporte.png");
    Ambiente amb;
    amb.prepara();
    if (amb.HasFatalFailure()) {
        return 1;
    }
    // Changed before carrega_dados_sessao, so the session is loaded with this series and state.
    amb.executa("UPDATE CAD_EMPRESA SET SERIE_CTE = 1, ESTADO = 'SP' WHERE CADASTRO = 1");
    zx::carrega_dados_sessao();
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1024, 'MÓVEIS SÃO JOSÉ LTDA')");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (1031, 'LOJA DE CAMPINAS LTDA')");
    amb.grava_cte(1287, {{"PLACA", "FRT-4B21"}, {"REMETENTE", 1024}, {"DESTINATARIO", 1031}, {"TOMADOR", 1024}, {"DESCRICAO_TRIBUTO_ICMS", "TRIBUTADA INTEGRALMENTE"}},
                  {zx::test::chave_cte_teste(55, "11444777000161", 40211),
                   zx::test::chave_cte_teste(55, "11444777000161", 40212),
                   zx::test::chave_cte_teste(55, "11444777000161", 40230)});
    // Two more components: the dispatch fee adds up, the unloading does not.
    for (const char* linha : {"3, 'DESPACHO', 35.00, 'Sim'", "4, 'DESCARGA', 12.50, 'Não'"}) {
        // The line's first character serves as SEQ too: "3, 'DESPACHO', ..." is inserted as SEQ 3
        // and type 3. This holds for one-digit types only.
        const std::string seq = std::string(linha).substr(0, 1);
        amb.executa("INSERT INTO MOV_IT_CONHECIMENTO_VALOR (EMPRESA, SERIE, NUMERO, SEQ, CONHECIMENTO_TIPO_VALOR, "
                    "CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL) VALUES (1, 1, 1287, " +
                    seq + ", " + linha + ")");
    }
    // The total takes in the dispatch's 35.00 but not the unloading's 12.50; the tax of 22.2 is
    // 12% of 185.
    amb.executa("UPDATE MOV_CONHECIMENTO_TRANSPORTE SET TOTAL = 185, BASE_ICMS = 185, VALOR_ICMS = 22.2 "
                "WHERE NUMERO = 1287");

    // The window finds the CT-e to show through these globals, so they are set before it is
    // constructed.
    zx::serie_documento = QStringLiteral("1");
    zx::numero_documento = 1287;
    int codigo = 0;
    {
        // The block destroys the window before encerra takes down the environment it was working
        // on.
        zx::transporte::Tfrmmov_conhecimento_transporte j;
        j.resize(1280, 800);
        j.show();
        // No event loop runs here, so pending layout and paint events are handled by hand before
        // each picture.
        QApplication::processEvents();
        QString base = saida;
        // Drops a suffix of four characters: "conhecimento_transporte.png" leads to
        // "conhecimento_transporte_valores.png".
        base.chop(4);
        for (const char* pagina : {"tsdocumentos", "tsvalores"}) {
            j.abas()->setCurrentWidget(j.findChild<QWidget*>(QString::fromLatin1(pagina)));
            QApplication::processEvents();
            const QString arquivo = QString::fromLatin1(pagina) == QLatin1String("tsdocumentos")
                                        ? saida
                                        : base + QStringLiteral("_valores.png");
            // A failure sticks: once 1, a later success keeps it.
            codigo = grava(j, arquivo) ? codigo : 1;
        }
        j.hide();
    }
    zx::serie_documento.clear();
    zx::numero_documento = 0;
    amb.encerra();
    return codigo;
}
