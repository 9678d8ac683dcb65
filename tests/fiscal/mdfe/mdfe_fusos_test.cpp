// The offsets of the manifest's date-times: an event read keeps the offset it was written with
// when written again.
#include <gtest/gtest.h>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_writer.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/zona_da_maquina.h"

namespace zx::fiscal::mdfe {
namespace {

constexpr const char* kChaveFuso = "35190511222333000181580010000003011000003014";

std::string EventoEncerramento(const std::string& dhEvento) {
    return std::string("<procEventoMDFe versao=\"3.00\" "
                       "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><eventoMDFe versao=\"3.00\">"
                       "<infEvento Id=\"ID110112") +
           kChaveFuso + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
           "<chMDFe>" + kChaveFuso + "</chMDFe><dhEvento>" + dhEvento +
           "</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>1</nSeqEvento>"
           "<detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento</descEvento>"
           "<nProt>935190000000077</nProt><dtEnc>2019-05-12</dtEnc><cUF>41</cUF>"
           "<cMun>4106902</cMun></evEncMDFe></detEvento></infEvento></eventoMDFe>"
           "</procEventoMDFe>";
}

}  // namespace

TEST(FusosMDFe, EventoLidoEscritoDeNovoComOFusoQueTinha) {
    for (const char* fuso : {"-02:00", "-05:00", "+00:00"}) {
        SCOPED_TRACE(fuso);
        TRetEventoMDFe r;
        r.Leitor.AtribuiArquivo(EventoEncerramento(std::string("2019-05-12T10:00:00") + fuso));
        ASSERT_TRUE(r.LeXML());
        EXPECT_EQ(r.InfEvento.dhEventoFuso, fuso);
        TEventoMDFe e;
        e.Evento.emplace_back().InfEvento = r.InfEvento;
        e.GeraXML();
        EXPECT_NE(e.Gerador.ArquivoFormatoXML.find(std::string("<dhEvento>2019-05-12T10:00:00") +
                                                   fuso + "</dhEvento>"),
                  std::string::npos)
            << e.Gerador.ArquivoFormatoXML;
    }
}

// At the system zone, on a machine in UTC, a new manifest of a SP issuer carries SP's time.
TEST(FusosMDFe, NovoManifestoNumaMaquinaEmUTCLevaAHoraDoEstado) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    ZonaDaMaquina utc("UTC");
    auto m = MDFeExemplo();
    m->ide.dhEmi = CodificaDataHora(2024, 3, 15, 15, 0, 0);
    TMDFeW w(*m);
    w.MontaXML();
    EXPECT_NE(w.Gerador.ArquivoFormatoXML.find("<dhEmi>2024-03-15T12:00:00-03:00</dhEmi>"),
              std::string::npos)
        << w.Gerador.ArquivoFormatoXML;
}

}  // namespace zx::fiscal::mdfe

namespace zx::fiscal::mdfe {

// At the system zone, on a machine in UTC, the authorisation time written from the fields is
// the state's; one read with its own offset is written as it was read.
TEST(FusosMDFe, ProtocoloNumaMaquinaEmUTCLevaAHoraDoEstadoOuAQueFoiLida) {
    ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema);
    ZonaDaMaquina utc("UTC");
    const struct {
        const char* uf;
        const char* fusoLido;
        const char* escrito;
    } casos[] = {
        {"SP", "", "<dhRecbto>2024-03-15T12:00:00-03:00</dhRecbto>"},
        {"MT", "", "<dhRecbto>2024-03-15T11:00:00-04:00</dhRecbto>"},
        {"SP", "-02:00", "<dhRecbto>2024-03-15T15:00:00-02:00</dhRecbto>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        TProcMDFe p;
        p.chMDFe = kChaveFuso;
        p.nProt = "935240000012345";
        p.cStat = 100;
        p.dhRecbto = CodificaDataHora(2024, 3, 15, 15, 0, 0);
        p.dhRecbtoFuso = c.fusoLido;
        const std::string protocolo = p.ProtocoloDosCampos("3.00", c.uf);
        EXPECT_NE(protocolo.find(c.escrito), std::string::npos) << protocolo;
    }
}

}  // namespace zx::fiscal::mdfe
