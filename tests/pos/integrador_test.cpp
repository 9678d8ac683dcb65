// The Integrador client against the responder of tools/integrador_simulator, on folders of the
// test and the test's clock: the wait and its floor, the rewritten command, answers still being
// written, the command number, "EE", the Erro group, the command file and the answer's fields.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <regex>

#include "pos/integrador/integrador.h"
#include "responder_integrador_teste.h"

namespace zx::integrador {
namespace {

namespace fs = std::filesystem;
using teste::ResponderIntegrador;
using teste::XPath;

// A client on the responder's folders, asking for the plain method "Teste".
struct ClienteIntegrador {
    // The handler keeps a pointer to this object, so a ClienteIntegrador must stay where it was
    // built: a copy or a move would go on writing to the first one's log. The handler leaves its
    // bool untouched, so it only records the lines and does not claim them.
    explicit ClienteIntegrador(const std::string& cenario = {}) : r(cenario) {
        r.Liga(integrador);
        integrador.NomeComponente = "NFCE";
        integrador.DefineNomeMetodo("Teste", false);
        integrador.OnGravarLog = [this](const std::string& linha, bool&) { log.push_back(linha); };
    }
    std::string Executa() { return integrador.ExecutaMetodo(true); }
    // The message of what the call raised, empty when it raised nothing.
    template <class Excecao>
    std::string Falha() {
        // Only Excecao and what derives from it turn into text. Another type leaves the helper and
        // gtest reports the test as failed, so the template argument also checks which class was
        // raised.
        try {
            Executa();
        } catch (const Excecao& e) {
            return e.what();
        }
        return {};
    }
    // The order of these members matters. The responder is built before the client that is tied to
    // it and destroyed after it, and log, which the handler writes to, is the first to go.
    ResponderIntegrador r;
    TZxIntegrador integrador;
    std::vector<std::string> log;
};

// The text goes into the JSON as it is, so quotes and backslashes must come already escaped.
// Retorno("ok") gives {"resposta": "texto", "retorno": "ok"}.
std::string Retorno(const std::string& texto) {
    return R"({"resposta": "texto", "retorno": ")" + texto + R"("})";
}

TEST(IntegradorEspera, TheWaitLastsTheLargerOfTimeoutAnd25Seconds) {
    // The limit is max(timeout, 25). With a timeout of 10, an answer after 20 seconds is still
    // taken and one after 26 is not, as the limit is 25. With 60 the larger value rules, so an
    // answer after 50 seconds arrives in time.
    struct Caso {
        int timeout;
        const char* cenario;
        bool respondido;
        double segundos;  // when the client gave up (no answer)
    } casos[] = {
        {10, R"({"pega": false})", false, 25},
        {60, R"({"pega": false})", false, 60},
        {10, R"({"atraso": 20, "resposta": "texto", "retorno": "ok"})", true, 0},
        {10, R"({"atraso": 26, "resposta": "texto", "retorno": "ok"})", false, 25},
        {60, R"({"atraso": 50, "resposta": "texto", "retorno": "ok"})", true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.timeout) + " " + c.cenario);
        ClienteIntegrador t(c.cenario);
        t.integrador.DefineTimeout(c.timeout);
        const std::string m = t.Falha<EComandoIntegradorException>();
        // An answered case must leave no exception, no timeout flag and exactly the one field. The
        // checks on elapsed time below apply only to a client that gave up, which is why segundos
        // is 0 here.
        if (c.respondido) {
            EXPECT_EQ(m, "");
            EXPECT_FALSE(t.integrador.ErroTimeout());
            EXPECT_EQ(t.integrador.Respostas, std::vector<std::string>{"ok"});
            continue;
        }
        EXPECT_EQ(m, "Sem Resposta do Integrador");
        EXPECT_TRUE(t.integrador.ErroTimeout());
        // The lower bound catches a client that gives up early, the upper one a client that sleeps
        // past its limit. Less than 0.2 seconds beyond the limit is tolerated.
        EXPECT_GE(t.r.SegundosDecorridos(), c.segundos);
        EXPECT_LT(t.r.SegundosDecorridos(), c.segundos + 0.2);
        // The command file is not left behind.
        EXPECT_TRUE(ResponderIntegrador::Arquivos(t.r.entrada).empty());
    }
}

TEST(IntegradorEspera, ACommandNotTakenIsWrittenAgainEveryFiveSecondsUnderANewName) {
    ClienteIntegrador t(R"({"pega": false})");
    t.integrador.DefineTimeout(10);
    std::vector<std::string> vistos;
    size_t maisDeUm = 0;
    // The folder is sampled from inside the client's pauses, because Falha returns only when the
    // wait is over and the command file is gone by then. maisDeUm counts the samples that show two
    // commands at once. It must stay 0, so the old file has to be deleted before its successor
    // appears.
    t.r.aoPausar = [&] {
        const auto nomes = ResponderIntegrador::Arquivos(t.r.entrada);
        maisDeUm += nomes.size() > 1 ? 1 : 0;
        // A name is added only when first seen, so vistos keeps the order of writing that the
        // comparison below relies on.
        for (const std::string& n : nomes)
            if (std::find(vistos.begin(), vistos.end(), n) == vistos.end())
                vistos.push_back(n);
    };
    EXPECT_EQ(t.Falha<EComandoIntegradorException>(), "Sem Resposta do Integrador");
    // The first file carries no suffix and each rewrite adds the time of day: 10:00:05 gives
    // -100005. The timeout of 10 is raised to 25 seconds, so there are writes at 0, 5, 10, 15 and
    // 20 seconds. At 25 the client gives up and does not write a sixth.
    const std::string base = "teste-20261217100000-" + std::to_string(t.integrador.NumeroSessao);
    EXPECT_EQ(vistos,
              (std::vector<std::string>{base + ".xml", base + "-100005.xml", base + "-100010.xml",
                                        base + "-100015.xml", base + "-100020.xml"}));
    EXPECT_EQ(maisDeUm, 0u);
    // The responder saw each of them as a new file.
    EXPECT_EQ(std::count_if(t.r.linhas.begin(), t.r.linhas.end(),
                            [](const std::string& l) { return l.rfind("IGNORADO ", 0) == 0; }),
              5);
    EXPECT_NE(std::find(t.log.begin(), t.log.end(),
                        "Apagando arquivo não processado: " + t.r.entrada + base + ".xml"),
              t.log.end());
}

TEST(IntegradorResposta, AnAnswerStillBeingWrittenIsReadAgainForUpToTwoAndAHalfSeconds) {
    // A file locked for 1.2 seconds is free at the third retry, 1.5 seconds in. One locked for 4
    // seconds uses up the five retries of the first scan (2.5 seconds) and needs three more in the
    // next, so 8 retries in total but never more than 5 in a row.
    struct Caso {
        const char* cenario;
        int releiturasSeguidas;  // of 500 ms, before the scan took the answer or gave it up
        int releiturasTotais;
    } casos[] = {
        {R"({"resposta": "texto", "retorno": "a|b|c", "parcial": 1.2})", 3, 3},
        // Still locked after five more tries: the scan moves on, the next one takes it.
        {R"({"resposta": "texto", "retorno": "a|b|c", "parcial": 4})", 5, 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cenario);
        ClienteIntegrador t(c.cenario);
        EXPECT_EQ(t.Executa(), "a|b|c");
        int seguidas = 0, maior = 0, total = 0;
        for (int p : t.r.pausas) {
            // A pause of another length ends the run. This tells 5 retries plus 3 in a later scan
            // from 8 retries in one go, which the total alone could not do.
            seguidas = p == 500 ? seguidas + 1 : 0;
            maior = std::max(maior, seguidas);
            total += p == 500 ? 1 : 0;
        }
        EXPECT_EQ(maior, c.releiturasSeguidas);
        EXPECT_EQ(total, c.releiturasTotais);
        EXPECT_TRUE(ResponderIntegrador::Arquivos(t.r.saida).empty());
    }
}

TEST(IntegradorNumero, ANumberOfZeroOrLessFromTheEventGivesTheDrawnOne) {
    struct Caso {
        int doEvento;
        bool sorteado;
    } casos[] = {{0, true}, {-5, true}, {777, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.doEvento);
        ClienteIntegrador t(Retorno("ok"));
        int sorteado = 0;
        // The event gets the drawn number by reference and may replace it. The drawn value is kept
        // first, because after a replacement by 0 or -5 the client must fall back to that same
        // number and not draw another.
        t.integrador.OnGetNumeroSessao = [&](int& n) {
            sorteado = n;
            n = c.doEvento;
        };
        EXPECT_EQ(t.Executa(), "ok");
        const int esperado = c.sorteado ? sorteado : c.doEvento;
        EXPECT_GT(esperado, 0);
        EXPECT_EQ(t.integrador.NumeroSessao, esperado);
        const auto recebidos = ResponderIntegrador::Arquivos(t.r.recebidos);
        ASSERT_EQ(recebidos.size(), 1u);
        // The number must agree in four places: NumeroSessao, the identifier, the first parameter
        // and the file name. The answers are matched to their command by it, so a difference
        // between them would leave the client waiting for an answer that is not its own.
        const std::string arquivo = t.r.recebidos + recebidos[0];
        EXPECT_EQ(XPath(arquivo, "string(/Integrador/Identificador/Valor)"),
                  std::to_string(esperado));
        EXPECT_EQ(XPath(arquivo, "string(//Parametro[1]/Valor)"), std::to_string(esperado));
        EXPECT_EQ(recebidos[0], "teste-20261217100000-" + std::to_string(esperado) + ".xml");
    }
}

TEST(IntegradorResposta, EachKindOfAnswerGivesItsText) {
    // In "a||b|" the empty field in the middle is kept, while the final separator adds none. The
    // third text reads \"x|y once the JSON is decoded, and the leading backslash and quote are
    // dropped from the first field. A "direta" answer keeps its entities, so &amp; stays as
    // written there, while "texto" gives plain characters.
    struct Caso {
        const char* cenario;
        std::vector<std::string> campos;
        const char* erro;     // of EIntegradorException, empty when none
        const char* inteira;  // the whole answer is returned, with this verdict
    } casos[] = {
        {R"({"resposta": "texto", "retorno": "a||b|"})", {"a", "", "b"}, "", ""},
        {R"({"resposta": "texto", "retorno": "1 & 2|x < y"})", {"1 & 2", "x < y"}, "", ""},
        {R"({"resposta": "texto", "retorno": "\\\"x|y"})", {"x", "y"}, "", ""},
        {R"({"resposta": "direta", "retorno": "p|q &amp; r"})", {"p", "q &amp; r"}, "", ""},
        {R"({"resposta": "EE"})", {}, "", "EE"},
        // Neither retorno, Resposta nor Erro: the answer as it came.
        {R"({"resposta": "vazia"})", {}, "", "AP"},
        {R"({"resposta": "erro"})",
         {},
         "<Erro><Codigo>1001</Codigo><Valor>Metodo Teste "
         "inexistente</Valor></Erro>",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cenario);
        ClienteIntegrador t(c.cenario);
        std::string resposta, erro;
        // The other classes of exception are not caught here, so a timeout in one of these cases
        // fails the test instead of passing for an Erro group.
        try {
            resposta = t.Executa();
        } catch (const EIntegradorException& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, c.erro);
        // campos is not compared for these cases. The text must begin with <Integrador> itself,
        // hold the verdict and reach its closing tag, and Respostas must be that same text split
        // by SeparaCampos.
        if (*c.inteira) {
            EXPECT_EQ(resposta.rfind("<Integrador><Identificador><Valor>", 0), 0u) << resposta;
            EXPECT_NE(resposta.find(std::string("<Codigo>") + c.inteira + "</Codigo>"),
                      std::string::npos);
            EXPECT_NE(resposta.find("</Integrador>"), std::string::npos);
            EXPECT_EQ(t.integrador.Respostas, SeparaCampos(resposta));
        } else if (!*c.erro) {
            EXPECT_EQ(t.integrador.Respostas, c.campos);
        } else {
            // After an Erro group no fields may remain to be taken for a result. The log line is
            // the class name, a colon and the message.
            EXPECT_TRUE(t.integrador.Respostas.empty());
            EXPECT_NE(std::find(t.log.begin(), t.log.end(),
                                std::string("EIntegradorException: ") + c.erro),
                      t.log.end());
        }
    }
}

TEST(IntegradorResposta, AnotherCommandsAnswerIsLeftInTheFolder) {
    // The responder first leaves an answer numbered one above this client's and delivers the right
    // one a second later. The client has to pass over the first without reading it as its own or
    // deleting it.
    ClienteIntegrador t(R"({"resposta": "texto", "retorno": "meu", "outro_primeiro": true,
                            "atraso": 1})");
    EXPECT_EQ(t.Executa(), "meu");
    const std::string outro = std::to_string(t.integrador.NumeroSessao + 1);
    EXPECT_EQ(ResponderIntegrador::Arquivos(t.r.saida),
              std::vector<std::string>{"outro-" + outro + "-resp.xml"});
}

TEST(IntegradorComando, TheCommandFileCarriesItsParametersCleanedOrRaw) {
    ClienteIntegrador t(Retorno("ok"));
    // The log goes one level above the folder of received commands, because that folder is
    // expected to hold exactly one file further down.
    t.integrador.ArqLOG = t.r.recebidos + "../integrador.log";
    t.integrador.OnGravarLog = {};
    // A value already in CDATA is written untouched. Plain text is cleaned: accents are dropped
    // and double spaces become one, so "Pão & vinho  <branco>" is read back as "Pao & vinho
    // <branco>". Setting "texto" again replaces its value in the same position, hence four
    // parameters with numeroSessao, not five.
    t.integrador.DefineParametro("xml", "<![CDATA[<a>1 & 2</a>]]>");
    t.integrador.DefineParametro("texto", "Pão & vinho  <tinto>");
    t.integrador.DefineParametro("dados", "PHNvYXA+eDwvc29hcD4=");
    t.integrador.DefineParametro("texto", "Pão & vinho  <branco>");
    ASSERT_EQ(t.Executa(), "ok");
    const auto recebidos = ResponderIntegrador::Arquivos(t.r.recebidos);
    ASSERT_EQ(recebidos.size(), 1u);
    const std::string arquivo = t.r.recebidos + recebidos[0];
    std::ifstream f(arquivo, std::ios::binary);
    const std::string bruto((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(bruto.rfind("<Integrador>", 0), 0u) << bruto;
    // This is checked on the raw bytes, because XPath would return the same text for a CDATA
    // section and for escaped characters.
    EXPECT_NE(bruto.find("<Valor><![CDATA[<a>1 & 2</a>]]></Valor>"), std::string::npos) << bruto;
    struct Campo {
        const char* xpath;
        std::string valor;
    } campos[] = {
        {"string(/Integrador/Componente/@Nome)", "NFCE"},
        {"string(/Integrador/Componente/Metodo/@Nome)", "Teste"},
        {"count(//Parametros/Parametro)", "4"},
        {"string(//Parametro[1]/Nome)", "numeroSessao"},
        {"string(//Parametro[2]/Nome)", "xml"},
        {"string(//Parametro[2]/Valor)", "<a>1 & 2</a>"},
        {"string(//Parametro[3]/Nome)", "texto"},
        {"string(//Parametro[3]/Valor)", "Pao & vinho <branco>"},
        {"string(//Parametro[4]/Valor)", "PHNvYXA+eDwvc29hcD4="},
    };
    for (const Campo& c : campos)
        EXPECT_EQ(XPath(arquivo, c.xpath), c.valor) << c.xpath;
    // The log file: every line stamped with the test's clock.
    std::ifstream l(t.integrador.ArqLOG, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(l)), {});
    // The stamp is the same instant that the file names carry as 20261217100000, here written as
    // day, month and two-digit year, with milliseconds.
    EXPECT_NE(log.find("17/12/26 10:00:00:000 - Sessão: " +
                       std::to_string(t.integrador.NumeroSessao) + ", Dados: <Integrador>"),
              std::string::npos)
        << log;
    // The leading \r\n shows that the answer's line follows another one, and the final one that
    // the line itself is closed.
    EXPECT_TRUE(std::regex_search(log, std::regex("\r\n[0-9/]{8} [0-9:]{12} - Sessão: [0-9]+, "
                                                  "Resposta: ok\r\n")))
        << log;
}

TEST(IntegradorComando, WithoutAMethodNameNothingIsWritten) {
    ClienteIntegrador t;
    // The name is checked before anything else happens: no file is written and no pause is made,
    // so the caller learns of it at once and not after the 25 seconds.
    t.integrador.NomeMetodo.clear();
    EXPECT_EQ(t.Falha<EIntegradorException>(), "NomeMetodo não definido");
    EXPECT_TRUE(ResponderIntegrador::Arquivos(t.r.entrada).empty());
    EXPECT_TRUE(t.r.pausas.empty());
    EXPECT_EQ(t.log.back(), "EIntegradorException: NomeMetodo não definido");
}

TEST(IntegradorComando, ACommandFileThatCannotBeWrittenOrRenamedStopsTheCommand) {
    struct Caso {
        const char* nome;
        bool semPasta;  // the input folder is missing; else a folder holds the final name
        const char* mensagem;
    } casos[] = {
        {"sem pasta", true, "Erro ao criar o arquivo: {base}.tmp"},
        {"nome ocupado", false, "Erro ao renomear o arquivo: {base}.tmp para: {base}.xml"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ClienteIntegrador t;
        // A fixed number makes the file name known before the command runs, which the obstacle and
        // the expected message both need.
        t.integrador.OnGetNumeroSessao = [](int& n) { n = 555; };
        std::string pasta = t.r.entrada;
        // The += also changes pasta, so base below points into the missing folder and matches the
        // path in the message.
        if (c.semPasta)
            t.integrador.DefinePastaInput(pasta += "nenhuma/");
        const std::string base = pasta + "teste-20261217100000-555";
        // The command is written as .tmp and then renamed to .xml. A file cannot be renamed onto a
        // folder, and the inner folder keeps this one from being removed as an empty one.
        if (!c.semPasta)
            fs::create_directories(base + ".xml/dentro");
        std::string esperada = std::regex_replace(c.mensagem, std::regex("\\{base\\}"), base);
        EXPECT_EQ(t.Falha<EComandoIntegradorException>(), esperada);
        EXPECT_EQ(t.log.back(), "EComandoIntegradorException: " + esperada);
        EXPECT_TRUE(t.r.pausas.empty());
    }
}

TEST(IntegradorComando, ALogLineTheHandlerTakesStaysOutOfTheLogFile) {
    QTemporaryDir dir;
    TZxIntegrador i;
    i.ArqLOG = dir.path().toStdString() + "/integrador.log";
    std::vector<std::string> oferecidas;
    // The handler is offered each line before the file is. Setting tratado keeps the line out of
    // the file, and leaving it false lets the line through.
    i.OnGravarLog = [&](const std::string& linha, bool& tratado) {
        oferecidas.push_back(linha);
        tratado = linha == "tratada";
    };
    for (const char* linha : {"primeira", "tratada", "última"})
        i.GravaLog(linha);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"primeira", "tratada", "última"}));
    std::ifstream f(i.ArqLOG, std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(f)), {});
    // regex_match must cover the whole file, so a stray "tratada" line would fail it. The client
    // is not tied to the responder here, so the stamps are checked by their shape alone.
    EXPECT_TRUE(std::regex_match(log, std::regex("[0-9/]{8} [0-9:]{12} - primeira\r\n"
                                                 "[0-9/]{8} [0-9:]{12} - última\r\n")))
        << log;
}

TEST(IntegradorComando, CommandsAreClearedAndMethodsNamedForTheTestEnvironment) {
    TZxIntegrador i;
    // With true the method gets an H in front; with false, as in the client above, the name stays
    // as given.
    i.DefineNomeMetodo("NfeStatusServico2Soap12", true);
    EXPECT_EQ(i.NomeMetodo, "HNfeStatusServico2Soap12");
    i.NomeComponente = "NFE";
    i.DefineParametro("cUF", "35");
    i.Respostas = {"a"};
    // Clearing covers the method, the component and the parameters, but the answer of the last
    // command stays readable.
    i.LimpaComando();
    EXPECT_EQ(i.NomeMetodo, "");
    EXPECT_EQ(i.NomeComponente, "");
    EXPECT_TRUE(i.Parametros.empty());
    EXPECT_EQ(i.Respostas, std::vector<std::string>{"a"});
    // The folder is trimmed and ends in exactly one slash, because file names are appended to it
    // directly. An empty folder stays empty, as adding a slash would turn it into the root.
    struct Pasta {
        const char* dada;
        const char* guardada;
    } pastas[] = {{"  /tmp/in ", "/tmp/in/"}, {"/tmp/in/", "/tmp/in/"}, {"", ""}};
    for (const Pasta& p : pastas) {
        i.DefinePastaInput(p.dada);
        EXPECT_EQ(i.PastaInput(), p.guardada);
    }
}

}  // namespace
}  // namespace zx::integrador
