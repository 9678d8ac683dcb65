// Prints a road manifest's DAMDFE with 10 and with 1,000 carried documents to PDF and reports
// milliseconds each: median, min and max of five runs after a warm-up, in processor time of the
// process (the wall time beside it). Targets: 25 ms and 300 ms.
//   damdfe_pdf_bench [runs, 5]
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "fiscal/layouts/mdfe/damdfe_report.h"
#include "fiscal/mdfe/mdfe.h"
#include "fiscal/xml/dfe_util.h"
#include "medidas.h"

using namespace zx::fiscal;
using namespace zx::fiscal::mdfe;

// Builds two manifests in memory, one small and one large, and times the printing of each to a
// temporary folder. MDFeCom hangs all the invoices on a single unloading city, so the size of that
// one list is what separates the two cases. The manifest's key is derived after the issuer and
// date are filled in, and it then feeds both the Id and the QR code text. Main prints the small
// manifest once untimed, then measures both.
static std::unique_ptr<TMDFe> MDFeCom(int documentos) {
    auto m = std::make_unique<TMDFe>();
    m->infMDFe.versao = 3.0;
    m->ide.cUF = 35;
    m->ide.tpAmb = taProducao;
    m->ide.mod = "58";
    m->ide.serie = 1;
    m->ide.nMDF = 2001;
    m->ide.cMDF = 12345678;
    m->ide.dhEmi = CodificaDataHora(2024, 3, 15, 10, 20, 30);
    m->ide.UFIni = "SP";
    m->ide.UFFim = "PR";
    m->emit.CNPJCPF = "11222333000181";
    m->emit.IE = "110042490114";
    m->emit.xNome = "TRANSPORTADORA ZENTORIX LTDA";
    m->emit.enderEmit.xLgr = "AVENIDA PAULISTA";
    m->emit.enderEmit.nro = "7";
    m->emit.enderEmit.xMun = "SAO PAULO";
    m->emit.enderEmit.UF = "SP";
    m->emit.enderEmit.CEP = 1310100;
    m->rodo.infANTT.RNTRC = "12345678";
    m->rodo.veicTracao.placa = "ABC1D23";
    m->rodo.veicTracao.UF = "SP";
    auto& condutor = m->rodo.veicTracao.condutor.AdicionaNovo();
    condutor.xNome = "JOAO DA SILVA";
    condutor.CPF = "11144477735";
    auto& reboque = m->rodo.veicReboque.AdicionaNovo();
    reboque.placa = "REB1000";
    reboque.UF = "SP";
    // The reference points at the entry inside the manifest, so the invoices added through it
    // below land in the document itself.
    auto& mun = m->infDoc.infMunDescarga.AdicionaNovo();
    mun.xMunDescarga = "CURITIBA";
    for (int i = 1; i <= documentos; ++i) {
        // Numbering the invoices by the loop index gives each a key of its own.
        mun.infNFe.AdicionaNovo().chNFe =
            MontaChaveAcesso(35, "11444777000161", 55, 1, i, 1, 87654321, m->ide.dhEmi);
    }
    // The declared total has to follow the number of keys added above.
    m->tot.qNFe = documentos;
    m->tot.vCarga = 250000;
    m->tot.cUnid = umcKG;
    m->tot.qCarga = 18000;
    // Model 58, series 1, number 2001 and code 12345678 repeat the ide values as literals, so a
    // change to one side must be made on the other.
    const std::string chave =
        MontaChaveAcesso(35, m->emit.CNPJCPF, 58, 1, 2001, 1, 12345678, m->ide.dhEmi);
    m->infMDFe.Id = "MDFe" + chave;
    m->infMDFeSupl.qrCodMDFe =
        "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + chave + "&tpAmb=1";
    m->procMDFe.cStat = 100;
    m->procMDFe.nProt = "935240000012345";
    return m;
}

static int rodadas = 5;

static void Mede(const char* rotulo, double alvo, const TMDFe& mdfe, const QString& pasta) {
    TZxMDFeDAMDFeRL damdfe;
    damdfe.DefinePathPDF(pasta);
    // Set for the measured prints; the warm-up object in main keeps the default.
    damdfe.MostraStatus = false;
    bench::MedeMs(rotulo, alvo, rodadas, [&] { damdfe.ImprimirDAMDFEPDF(&mdfe); });
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    auto dez = MDFeCom(10);
    auto mil = MDFeCom(1000);
    // Runs can be raised but not lowered: 2 or a non-numeric argument gives five, 20 gives twenty.
    rodadas = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);
    bench::Reproduz(argc, argv);
    {
        TZxMDFeDAMDFeRL damdfe;  // fonts and caches warm up once
        damdfe.DefinePathPDF(pasta.path());
        damdfe.ImprimirDAMDFEPDF(dez.get());
    }
    Mede("DAMDFE    10 documentos", 25, *dez, pasta.path());
    Mede("DAMDFE 1.000 documentos", 300, *mil, pasta.path());
    return 0;
}
