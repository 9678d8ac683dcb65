/*
 * Writes a services table whose three addresses lie under the simulator's base URL and makes a
 * test component use it.
 */
#pragma once
// A test component whose sending, receipt and query services are the authority simulator's.

#include <fstream>
#include <string>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "platform/net/simulador_teste.h"

namespace zx::fiscal::teste {

inline void ApontaParaSimulador(ComponenteTeste& t, net::teste::Simulador& sim) {
    const std::string base = sim.Url("/ws/");
    std::ofstream(t.pasta + "simulador.ini")
        << "[NFe_SP_H]\nNfeAutorizacao_4.00=" << base
        << "NFeAutorizacao4\nNfeRetAutorizacao_4.00=" << base
        << "NFeRetAutorizacao4\nNfeConsultaProtocolo_4.00=" << base << "NFeConsultaProtocolo4\n";
    TConfiguracoesNFe& c = t.nfe.Configuracoes();
    c.Arquivos().DefineIniServicos(t.pasta + "simulador.ini");
    c.WebServices().Params.clear();
    // Emptying the parameters and clearing this flag together make the next address lookup read
    // the new table instead of keeping entries already loaded.
    t.nfe.ParamsServicosCarregados = false;
    c.WebServices().ArquivoCA = net::teste::Simulador::ArquivoCA();
    c.WebServices().DefineTimeOut(8000);
    // A wait that returns at once, so receipt polling does not slow the tests.
    t.nfe.WebServices().RetRecepcao.Espera = [](unsigned) {};
}

}  // namespace zx::fiscal::teste
