// The modal groups as the writer lays them out: when infANTT and the owner block are written,
// the owner's state registration, the optional values left out at 0, the wagon fields by
// version, and the modal group chosen by the manifest's mode alone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_writer.h"

namespace zx::fiscal::mdfe {
namespace {

// Returns only the text; the writer's alerts are not looked at, since the rows leave out data on
// purpose.
std::string EscreveModal(TMDFe& m) {
    TMDFeW w(m);
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

}  // namespace

TEST(ModaisMDFe, EachGroupIsWrittenOnlyWithWhatItHolds) {
    // exemplo is a function and not a manifest, so each row builds its own and ajusta can change
    // it without touching the next. The fragments in presentes often span neighbouring tags:
    // "<rodo><veicTracao>" also proves that nothing was written between the two.
    struct Caso {
        const char* nome;
        std::unique_ptr<TMDFe> (*exemplo)();
        std::function<void(TMDFe&)> ajusta;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
    };
    const Caso casos[] = {
        {"sem RNTRC, CIOT, vale nem contratante", MDFeExemplo,
         [](TMDFe& m) { m.rodo.infANTT.RNTRC.clear(); },
         {"<rodo><veicTracao>"},
         {"<infANTT"}},
        {"so o contratante", MDFeExemplo,
         [](TMDFe& m) {
             // With RNTRC cleared, the contracting party is the only reason left for infANTT to be
             // written.
             m.rodo.infANTT.RNTRC.clear();
             m.rodo.infANTT.infContratante.AdicionaNovo().CNPJCPF = "11444777000161";
         },
         {"<rodo><infANTT><infContratante><CNPJ>11444777000161</CNPJ></infContratante>"
          "</infANTT><veicTracao>"},
         {"<RNTRC>", "<infCIOT>", "<valePed>"}},
        {"tracao sem proprietario", MDFeExemplo, [](TMDFe&) {},
         {"<capKG>30000</capKG>"},
         {"<prop>"}},
        {"proprietario isento", MDFeRodoviarioCompleto, [](TMDFe&) {},
         {"<prop><CPF>11144477735</CPF><RNTRC>87654321</RNTRC><xNome>JOAO DA SILVA</xNome>"
          "<IE>ISENTO</IE><UF>SP</UF><tpProp>1</tpProp></prop>"},
         {}},
        {"proprietario com IE em branco", MDFeRodoviarioCompleto,
         [](TMDFe& m) { m.rodo.veicTracao.prop.IE.clear(); },
         {"<xNome>JOAO DA SILVA</xNome><IE/><UF>SP</UF>"},
         {}},
        {"proprietario com IE pontuada", MDFeRodoviarioCompleto,
         [](TMDFe& m) { m.rodo.veicTracao.prop.IE = "110.042.490.114"; },
         {"<IE>110042490114</IE>"},
         {}},
        {"capKG zero: reboque escreve, tracao nao", MDFeRodoviarioCompleto,
         [](TMDFe& m) {
             // Both capacities are set to 0 because the rule differs: the trailer writes
             // <capKG>0</capKG>, the towing vehicle leaves the tag out. The absent fragment
             // includes the tare of 8000 so that the trailer's own capKG doesn't match it.
             m.rodo.veicTracao.capKG = 0;
             m.rodo.veicReboque[0].capKG = 0;
         },
         {"<placa>REB1000</placa><tara>5000</tara><capKG>0</capKG>"},
         {"<tara>8000</tara><capKG>"}},
        {"voo sem data", MDFeAereo, [](TMDFe& m) { m.aereo.dVoo = TDateTime(); },
         {"<aereo><nac>"},
         {"<dVoo>"}},
        {"ferroviario 3.00", MDFeFerroviario, [](TMDFe&) {},
         {"<vag><pesoBC>60.500</pesoBC><pesoR>61.250</pesoR><tpVag>GDT</tpVag><serie>ABC</serie>"},
         {}},
        {"ferroviario 1.00", MDFeFerroviario, [](TMDFe& m) { m.infMDFe.versao = 1.0; },
         {"<vag><serie>ABC</serie><nVag>1001</nVag><nSeq>1</nSeq><TU>58.125</TU></vag>",
          "<dhTrem>2019-05-10T20:00:00</dhTrem>"},
         {"<pesoBC>", "<pesoR>", "<tpVag>"}},
        {"rodoviario com dados de outros modais", MDFeExemplo,
         [](TMDFe& m) {
             // The other groups are filled while the manifest's mode stays road, so a writer that
             // chose the group by looking for filled fields would fail here.
             m.aquav.irin = "IRIN1";
             m.aquav.xEmbar = "BALSA";
             m.aereo.nVoo = "AB1234";
             m.ferrov.xPref = "PREF1";
         },
         {"<infModal versaoModal=\"3.00\"><rodo>"},
         {"<aquav>", "<aereo>", "<ferrov>"}},
        {"aquaviario com dados rodoviarios", MDFeAquaviario, [](TMDFe&) {},
         {"<infModal versaoModal=\"3.00\"><aquav>"},
         {"<rodo>", "<veicTracao>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto m = c.exemplo();
        c.ajusta(*m);
        // Written after the adjustment and only once, so both lists of fragments are searched in
        // the same text.
        const std::string xml = EscreveModal(*m);
        for (const std::string& p : c.presentes)
            EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
        for (const std::string& a : c.ausentes)
            EXPECT_EQ(xml.find(a), std::string::npos) << a << "\n" << xml;
    }
}

}  // namespace zx::fiscal::mdfe
