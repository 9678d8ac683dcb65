/*
 * Sets up an MDF-e component that is ready to sign and send, with its files in a temporary folder
 * and its service addresses in an ini file written on the spot. A test usually starts a Simulador
 * with ArgumentosMDFe, hands it to ComponenteMDFe, adds manifests with Adiciona and events with
 * NovoEventoMDFe, and checks the stored XML with ValidoNoPacoteMDFe. The simulator is kept by the
 * test and has to run for as long as requests are made. Without one, the component still serves
 * for signing, validating and building paths.
 */
#pragma once
// The MDF-e component of the test company, pointed at the simulator, and the events the tests
// send; shared by the component's test files.
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/mdfe/mdfe.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "fiscal/mdfe/mdfe_eventos.h"
#include "fiscal/mdfe/mdfe_exemplo.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "fiscal/xml/validador_xsd.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"
#include "support/schemas.h"

namespace zx::fiscal::mdfe::componente_teste {

using net::teste::Simulador;

inline std::string PacoteMDFe() {
    return zx::test::pastaSchemas("mdfe-3.00");
}

// Messages are appended to erros and never cleared, so a string used twice holds the text of both
// checks.
inline bool ValidoNoPacoteMDFe(const std::string& xml, const std::string& xsd, std::string& erros) {
    ValidadorXSD v(PacoteMDFe() + xsd);
    std::vector<std::string> lista;
    bool ok = v.Valida(xml, lista);
    for (const auto& e : lista)
        erros += e + "\n";
    return ok;
}

// The extra arguments come after the schema folders, which the simulator is given in every case.
inline std::vector<std::string> ArgumentosMDFe(std::vector<std::string> extra = {}) {
    std::vector<std::string> a{"--schemas-mdfe", PacoteMDFe(), "--schemas-cte",
                               zx::test::pastaSchemas("cte-3.00a")};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}

// The MDF-e component of the test company in a temporary folder, pointed at the simulator.
struct ComponenteMDFe {
    explicit ComponenteMDFe(const Simulador* sim = nullptr) : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesMDFe& c = mdfe.Configuracoes();
        c.Arquivos().DefinePathSalvar(pasta + "Docs");
        c.Arquivos().DefinePathSchemas(PacoteMDFe());
        c.Arquivos().PathMDFe = pasta + "MDFe";
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.WebServices().Ambiente = taHomologacao;
        c.WebServices().TimeZoneConf.AtribuiModoDeteccao(tzPCN);
        // Without a simulator the addresses point at a loopback port, so a request made by mistake
        // stays on this machine.
        std::string base = sim ? sim->Url("/ws/") : "https://127.0.0.1:9/ws/";
        std::string ini = "[MDFe_SP_H]\n";
        // Pairs the service name used as ini key with the last part of its address. They differ
        // for some: MDFeConsultaProtocolo is served at MDFeConsulta.
        for (const auto& [servico, caminho] :
             {std::pair{"MDFeStatusServico", "MDFeStatusServico"},
              {"MDFeRecepcao", "MDFeRecepcao"},
              {"MDFeRecepcaoSinc", "MDFeRecepcaoSinc"},
              {"MDFeRetRecepcao", "MDFeRetRecepcao"},
              {"MDFeConsultaProtocolo", "MDFeConsulta"},
              {"RecepcaoEvento", "MDFeRecepcaoEvento"},
              {"MDFeConsNaoEnc", "MDFeConsNaoEnc"},
              {"MDFeDistDFeInt", "MDFeDistribuicaoDFe"}})
            ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
        ini += "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n";
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before its name is passed on.
        std::ofstream(pasta + "ZxMDFeServicos.ini") << ini;
        c.Arquivos().DefineIniServicos(pasta + "ZxMDFeServicos.ini");
        if (sim) {
            c.WebServices().ArquivoCA = Simulador::ArquivoCA();
            c.WebServices().DefineTimeOut(8000);
        }
        // Replaces the pause between queries for the batch result with nothing, so polling tests
        // don't wait.
        mdfe.WebServices().Retorno->Espera = [](unsigned) {};
    }

    Manifesto& Adiciona(int nMDF, std::unique_ptr<TMDFe> (*exemplo)() = MDFeExemplo) {
        Manifesto& m = mdfe.Manifestos.Adiciona();
        auto e = exemplo();
        e->ide.nMDF = nMDF;
        // Zeroes the example's numeric code, so manifests with different nMDF don't carry over a
        // code chosen for another number.
        e->ide.cMDF = 0;
        m.MDFe = std::move(*e);
        return m;
    }

    // Must stay declared before pasta, whose initial value is read from this folder's path. The
    // folder is deleted with the fixture.
    QTemporaryDir dir;
    std::string pasta;
    TZxMDFe mdfe;
};


// Appends an event to the component's batch with the details its type calls for, and returns it
// for further changes. The batch isn't emptied first, so a test that sends a second batch clears
// it beforehand.
inline TInfEventoMDFe& NovoEventoMDFe(TZxMDFe& c, TdfeTipoEvento tipo, const std::string& chave) {
    TEventoMDFeItem& item = c.EventoMDFe().Evento.emplace_back();
    TInfEventoMDFe& e = item.InfEvento;
    e.tpEvento = tipo;
    e.chMDFe = chave;
    e.dhEvento = CodificaDataHora(2019, 5, 11, 9, 0, 0);
    TDetEventoMDFe& d = e.detEvento;
    switch (tipo) {
        case tevCancelamento:
            d.xJust = "Viagem desistida pelo contratante";
            break;
        case tevEncerramento:
            d.dtEnc = CodificaData(2019, 5, 12);
            d.cUF = 41;
            d.cMun = 4106902;
            break;
        case tevInclusaoCondutor:
            d.xNome = "PEDRO ALVES";
            d.CPF = "52998224725";
            break;
        case tevInclusaoDFe:
            d.cMunCarrega = 3550308;
            d.xMunCarrega = "SAO PAULO";
            d.infDoc.push_back({4106902, "CURITIBA", ChaveNFeDoMDFe(5)});
            break;
        // Other types get the key, type and date but no details.
        default:
            break;
    }
    return e;
}


}  // namespace zx::fiscal::mdfe::componente_teste
