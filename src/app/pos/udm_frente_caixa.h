#pragma once

#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"

#include <QString>

namespace zx {

// The cash-register data module: the till's own database FRENTE_CAIXA.FDB in the program's
// Frente_Caixa/Dados folder, which it sells from while the server is out of reach. Alive from
// start-up to the end of the run; connected only on a till.
class Tdm_frente_caixa {
public:
    Tdm_frente_caixa();
    ~Tdm_frente_caixa();
    Tdm_frente_caixa(const Tdm_frente_caixa&) = delete;
    Tdm_frente_caixa& operator=(const Tdm_frente_caixa&) = delete;

    // On a till (`usa_impressora_fiscal` "Sim") connects to the till database; elsewhere the
    // connection stays closed. A failure propagates to the start-up.
    void DataModuleCreate();

    db::Connection Firebird;

    // The login rows of the till database, (re)opened by carrega_dados_sessao_frente_caixa;
    // each holds every column of its table, so switches are read by name.
    db::Provider dspempresa{Firebird, "CAD_EMPRESA"};
    db::ClientDataSet qryempresa;  // [CADASTRO]
    db::Provider dspparametro_sistema{Firebird, "PARAMETRO_SISTEMA"};
    db::ClientDataSet qryparametro_sistema;  // [CADASTRO]
    db::Provider dspusuario_sistema{Firebird, "CAD_USUARIO_SISTEMA"};
    db::ClientDataSet qryusuario_sistema;  // [EMPRESA, CADASTRO], with NOME_EMPRESA
    // The till's own configuration row.
    db::Provider CAD_FRENTE_CAIXA{Firebird, "CAD_FRENTE_CAIXA"};
    db::ClientDataSet cdsfrente_caixa;  // [EMPRESA, CADASTRO]
};

inline Tdm_frente_caixa* dm_frente_caixa = nullptr;

// Frente_Caixa/Dados/FRENTE_CAIXA.FDB in the program's folder.
QString caminho_banco_frente_caixa();

}  // namespace zx
