/*
 * Checks how the CT-e component keeps its settings, names its files and folders, words its
 * validation failures and refuses an oversized file. Settings hang from TZxCTe and are reached by
 * reference, so a change to the model or a path shows in the folders and items the same component
 * produces later. Failures arrive as exceptions, which ErroDe turns into text to compare. The
 * validation tests share ErroDoExemplo, which configures, spoils the sample, generates the XML and
 * only then validates; they need ZX_SCHEMAS_DIR to point at the schema packages.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/dfe/dfe_ini.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal::cte::configuracao_teste {

namespace {

// getenv gives null when the variable is unset, and a std::string can't be built from null, so the
// fallback yields the path "/cte-3.00a/" instead.
std::string PastaCTe() {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/cte-3.00a/";
}

// The closing sentinel lets a call that didn't throw fail a comparison with readable text.
// Anything not derived from std::exception passes through and fails the test.
std::string ErroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

}  // namespace

TEST(CTeConfiguracao, PadroesEIni) {
    TZxCTe cte;
    TConfiguracoesCTe& c = cte.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDF(), moCTe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 57);
    EXPECT_EQ(c.Geral().VersaoDF, ve300);
    EXPECT_EQ(c.Geral().GerarInfCTeSupl, fgtSempre);
    EXPECT_EQ(c.SessaoIni, "CTe");
    EXPECT_EQ(c.WebServices().RecursoServicos, "ZxCTeServicos");
    EXPECT_EQ(cte.ObtemNomeModeloDFe(), "CTe");

    TMemIniFile ini;
    // The ini holds the model as an index, not as its code: 1 reads back as code 67 below, and 1
    // is what GravaIni writes again.
    ini.DefineTexto("[CTe]\nModeloDF=1\nPathCTe=/dados/cte\n");
    // Moved away from the default ve300 first, so a reader that reset an absent key to its default
    // would be noticed.
    c.Geral().VersaoDF = ve200;
    c.Geral().LeIni(ini);
    c.Arquivos().LeIni(ini);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 67);
    EXPECT_EQ(cte.ObtemNomeModeloDFe(), "CTeOS");
    EXPECT_EQ(c.Geral().VersaoDF, ve200);  // absent: kept
    EXPECT_EQ(c.Arquivos().PathCTe, "/dados/cte");

    TMemIniFile gravado;
    c.Geral().GravaIni(gravado);
    c.Arquivos().GravaIni(gravado);
    // The default of -1 tells a missing key apart from a stored index.
    EXPECT_EQ(gravado.LeInteiro("CTe", "ModeloDF", -1), 1);
    EXPECT_EQ(gravado.LeTexto("CTe", "PathCTe"), "/dados/cte");
}

TEST(CTeConfiguracao, PastasENomesDeArquivo) {
    QTemporaryDir dir;
    std::string base = dir.path().toStdString() + "/";
    TZxCTe os;
    os.Configuracoes().Geral().DefineModeloDF(moCTeOS);
    TArquivosConfCTe& a = os.Configuracoes().Arquivos();
    a.PathCTe = base + "docs";
    a.PathEvento = base + "ev";
    a.AdicionarLiteral = true;
    struct Caso {
        int modelo;
        const char* fim;
    };
    // Model 0 falls back on the configured one, here moCTeOS, while 57 and 67 override it; the
    // path must end in the matching literal.
    for (const Caso& k : {Caso{0, "/CTeOS"}, Caso{57, "/CTe"}, Caso{67, "/CTeOS"}}) {
        std::string p = a.ObtemPastaCTe(CodificaData(2019, 5, 7), "11222333000181", k.modelo);
        EXPECT_TRUE(p.size() >= std::strlen(k.fim) &&
                    p.compare(p.size() - std::strlen(k.fim), std::string::npos, k.fim) == 0)
            << k.modelo << " " << p;
    }
    // Besides returning the path, the call creates the folder, even with an empty date; the
    // directory check relies on that.
    std::string ev = a.ObtemPastaEvento(tevCancelamento, "11222333000181", TDateTime());
    EXPECT_NE(ev.find("/Evento/Cancelamento"), std::string::npos) << ev;
    EXPECT_TRUE(std::filesystem::is_directory(ev));

    TZxCTe cte;
    cte.Configuracoes().Arquivos().PathCTe = base + "docs";
    Conhecimento& c = cte.Conhecimentos.Adiciona();
    // The name is built from the Id, which is still empty here.
    EXPECT_EQ(ErroDe([&] { c.CalculaNomeArquivo(); }), "ID Inválido. Impossível Salvar XML");
    c.CTe.infCTe.Id = "CTe35190511222333000181570010000010011123456781";
    // The "CTe" prefix is dropped, leaving the 44 digits of the key before the suffix.
    EXPECT_EQ(c.CalculaNomeArquivo(), "35190511222333000181570010000010011123456781-cte.xml");
    // A name that carries its own folder wins over the folder argument; a bare name, as in the
    // next check, is joined to it.
    EXPECT_EQ(c.CalculaNomeArquivoCompleto("/outra/pasta/x.xml", "/ignorada"),
              "/outra/pasta/x.xml");
    EXPECT_EQ(c.CalculaNomeArquivoCompleto("x.xml", "/escolhida"), "/escolhida/x.xml");
    // With no arguments the folder comes from PathCTe. Searching backwards from position 0 can
    // match only there, so this is a prefix test.
    EXPECT_EQ(c.CalculaNomeArquivoCompleto().rfind(base + "docs", 0), 0u);
    // New items take the model and defaults of the component.
    EXPECT_EQ(c.CTe.ide.mod, 57);
    EXPECT_EQ(c.CTe.ide.verProc, "ZxCTe");
    EXPECT_EQ(os.Conhecimentos.Adiciona().CTe.ide.mod, 67);
}

// The validation error of the sample CT-e number 77 once `estraga` has spoiled it.
std::string ErroDoExemplo(bool exibirErroSchema, const std::function<void(TCTe&)>& estraga) {
    QTemporaryDir dir;
    TZxCTe cte;
    TConfiguracoesCTe& cfg = cte.Configuracoes();
    cfg.Arquivos().DefinePathSchemas(PastaCTe());
    cfg.Arquivos().DefinePathSalvar(dir.path().toStdString());
    cfg.Geral().ExibirErroSchema = exibirErroSchema;
    Conhecimento& c = cte.Conhecimentos.Adiciona();
    auto exemplo = CTeExemplo();
    // Set before the spoiling, because the messages quote this number.
    exemplo->ide.nCT = 77;
    estraga(*exemplo);
    c.CTe = std::move(*exemplo);
    c.GeraXML();
    // Only the validation is wrapped: an exception from GeraXML would escape and fail the test
    // rather than pass for a validation message.
    return ErroDe([&] { c.Valida(); });
}

// The validator's findings come in the system's words, the field named as the windows name it:
// no English of the schema library reaches the user.
TEST(CTeConfiguracao, AsFalhasDoLeiauteVemEmPortuguesComOCampo) {
    struct Caso {
        std::function<void(TCTe&)> estraga;
        const char* achado;
    };
    // CFOP 1 is written padded to four digits, hence '0001' in the message. The 70-character natOp
    // breaks the length limit rather than the format.
    const Caso casos[] = {
        {[](TCTe& c) { c.ide.CFOP = 1; }, "o campo \"CFOP\" não está no formato que o leiaute exige (valor informado: '0001')"},
        {[](TCTe& c) { c.infCTeNorm.rodo.RNTRC = "ABC"; },
         "o campo \"RNTRC\" não está no formato que o leiaute exige"},
        {[](TCTe& c) { c.ide.natOp = std::string(70, 'N'); },
         "o campo \"natOp\" (Natureza da Operação) é mais longo que o leiaute permite"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.achado);
        const std::string erro = ErroDoExemplo(true, k.estraga);
        EXPECT_NE(erro.find(k.achado), std::string::npos) << erro;
        // Fragments typical of the schema library's own English; finding one means an untranslated
        // message got through.
        for (const char* ingles : {"Element", "facet", "is not", "Expected", "value"}) {
            EXPECT_EQ(erro.find(ingles), std::string::npos) << erro;
        }
    }
}

TEST(CTeConfiguracao, ValidaDizQualParteFalhou) {
    struct Caso {
        std::function<void(TCTe&)> estraga;
        const char* mensagem;
    };
    // The same bad RNTRC appears twice: in a normal CT-e it must be blamed on the modal, in a
    // complement the modal may not be mentioned. A null message marks that second expectation.
    const Caso casos[] = {
        {[](TCTe& c) { c.infCTeNorm.rodo.RNTRC = "ABC"; },
         "Falha na validação do Modal do Conhecimento: 77"},
        {[](TCTe& c) { c.ide.CFOP = 1; }, "Falha na validação dos dados do Conhecimento: 77"},
        // A complement has no modal to check: only the document is judged.
        {[](TCTe& c) {
             c.ide.tpCTe = tcComplemento;
             c.infCTeNorm.rodo.RNTRC = "ABC";
         },
         nullptr},
    };
    for (const Caso& k : casos) {
        std::string erro = ErroDoExemplo(false, k.estraga);
        if (k.mensagem)
            EXPECT_EQ(erro.rfind(k.mensagem, 0), 0u) << erro;
        else
            EXPECT_EQ(erro.find("Modal"), std::string::npos) << erro;
    }
    // The element inside infModal selects the schema, so rodoOS gives the OS road schema; text
    // without an infModal gives schErro.
    EXPECT_EQ(TZxCTe::ObtemSchemaModal("<infModal versaoModal=\"3.00\"><rodoOS><TAF>1</TAF></rodoOS>"
                                       "</infModal>"),
              schcteModalRodoviarioOS);
    EXPECT_EQ(TZxCTe::ObtemSchemaModal("<CTe/>"), schErro);
}

TEST(CTeConfiguracao, ArquivoGrandeDemaisERecusado) {
    QTemporaryDir dir;
    std::string arquivo = dir.path().toStdString() + "/enorme.xml";
    { std::ofstream(arquivo) << "<CTe>"; }
    // One byte over the limit is the smallest size that must be refused. Growing the file this way
    // avoids writing its content.
    std::filesystem::resize_file(arquivo, kTamanhoMaximoXML + 1);
    TZxCTe cte;
    EXPECT_EQ(ErroDe([&] { cte.Conhecimentos.CarregaArquivo(arquivo); }),
              "Arquivo maior que o permitido: " + arquivo);
    EXPECT_EQ(cte.Conhecimentos.Count(), 0u);
}

}  // namespace zx::fiscal::cte::configuracao_teste
