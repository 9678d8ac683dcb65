// Prints a road CT-e's DACTE with 2 and with 990 carried documents to PDF and reports
// milliseconds each: median, min and max of five runs after a warm-up, in processor time of the
// process (the wall time beside it). Targets: 25 ms and 300 ms.
//   dacte_pdf_bench [runs, 5]
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "fiscal/cte/cte.h"
#include "fiscal/layouts/cte/dacte_report.h"
#include "fiscal/xml/dfe_util.h"
#include "medidas.h"

using namespace zx::fiscal;
using namespace zx::fiscal::cte;

// Builds two transport documents in memory, differing just in how many invoices they carry, and
// times their printing through the same routine. CTeCom fills the issuer and the emission date
// before it derives the access keys, since the keys are computed from them. One untimed print of
// the small document comes before the two measured cases, and the run count has to be settled
// before those start.
static std::unique_ptr<TCTe> CTeCom(int documentos) {
    auto c = std::make_unique<TCTe>();
    c->infCTe.versao = 3.0;
    c->ide.cUF = 35;
    c->ide.mod = 57;
    c->ide.serie = 1;
    c->ide.nCT = 1001;
    c->ide.cCT = 12345678;
    c->ide.CFOP = 6353;
    c->ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
    c->ide.dhEmi = CodificaDataHora(2024, 3, 15, 10, 20, 30);
    c->ide.xMunIni = "SAO PAULO";
    c->ide.UFIni = "SP";
    c->ide.xMunFim = "CURITIBA";
    c->ide.UFFim = "PR";
    c->emit.CNPJ = "11222333000181";
    c->emit.xNome = "TRANSPORTADORA ZENTORIX LTDA";
    c->rem.CNPJCPF = "11444777000161";
    c->rem.xNome = "REMETENTE INDUSTRIA SA";
    c->dest.CNPJCPF = "11144477735";
    c->dest.xNome = "DESTINATARIO DA SILVA";
    c->vPrest.vTPrest = Currency(1500);
    c->vPrest.vRec = Currency(1500);
    c->vPrest.Comp.AdicionaNovo() = {"FRETE VALOR", Currency(1500)};
    c->infCTeNorm.infCarga.vCarga = Currency(25000);
    c->infCTeNorm.rodo.RNTRC = "12345678";
    for (int i = 1; i <= documentos; ++i) {
        // The loop index is the invoice number inside the key, so the carried documents have
        // different keys. They use the sender's CNPJ, whereas the document's own key below uses
        // the carrier's.
        c->infCTeNorm.infDoc.infNFe.AdicionaNovo().chave =
            MontaChaveAcesso(35, "11444777000161", 55, 1, i, 1, 87654321, c->ide.dhEmi);
    }
    // Series 1, number 1001 and code 12345678 are repeated here as literals; change them together
    // with the ide fields above, or the key will disagree with the document.
    const std::string chave = MontaChaveAcesso(35, c->emit.CNPJ, 57, 1, 1001, 1, 12345678,
                                               c->ide.dhEmi);
    c->infCTe.Id = "CTe" + chave;
    c->procCTe.cStat = 100;
    c->procCTe.nProt = "135240000012345";
    c->infCTeSupl.qrCodCTe =
        "https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" + chave + "&tpAmb=1";
    return c;
}

static int rodadas = 5;

static void Mede(const char* rotulo, double alvo, const TCTe& cte, const QString& pasta) {
    // One report object serves all the runs of a case, so its construction stays outside the timed
    // callback.
    TZxCTeDACTeRL dacte;
    dacte.DefinePathPDF(pasta);
    bench::MedeMs(rotulo, alvo, rodadas, [&] { dacte.ImprimirDACTEPDF(&cte); });
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    auto dois = CTeCom(2);
    auto muitos = CTeCom(990);
    // Five is the floor: an argument of 3, or text that atoi turns into 0, still gives five runs,
    // while 12 gives twelve.
    rodadas = std::max(5, argc > 1 ? std::atoi(argv[1]) : 5);
    bench::Reproduz(argc, argv);
    {
        TZxCTeDACTeRL dacte;  // fonts and caches warm up once
        dacte.DefinePathPDF(pasta.path());
        dacte.ImprimirDACTEPDF(dois.get());
    }
    Mede("DACTE   2 documentos", 25, *dois, pasta.path());
    Mede("DACTE 990 documentos", 300, *muitos, pasta.path());
    return 0;
}
