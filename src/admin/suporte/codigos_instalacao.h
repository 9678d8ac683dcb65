#pragma once
// The fixed codes some support repairs are tied to: partners, carriers, suppliers and products
// of the shop the repairs were first made for. Each has that shop's value as its default and
// can be set for another shop in the [Suporte] section of the workstation's start-up INI
// (the key as in the table; lists separated by ";").

#include <QString>
#include <QStringList>

#include <vector>

namespace zx::admin::suporte {

enum class CodigoInstalacao {
    ParceiroB2W,
    ParceiroMobly,
    ParceiroCNova,
    ParceiroMagazineLuiza,
    TransportadoraFiliaisCidadeCep,
    TransportadoraFiliaisAtualiza,
    TransportadoraFiliaisCidade,
    SerieNotaEntregaTransportadora,
    FornecedorVolumes,
    FabricanteVolumesColunas,
    FornecedorPrecoCusto1,
    FornecedorPrecoCusto2,
    FornecedorColchoes,
    FornecedorMdfMdp,
    FornecedoresSemPrecoMarketplace,
    FornecedoresEletrodomesticos,
    FornecedoresEletrodomesticosCozinha,
    FornecedoresEletrodomesticosQuartoBebe,
    ProdutoLimiteValidacaoB2W,
    ReferenciasColchao,
    ReferenciasColchao150x70,
    CnpjSubstituicaoTributaria,
};

struct DefinicaoCodigoInstalacao {
    CodigoInstalacao codigo;
    const char* chave;   // key of the [Suporte] section
    const char* padrao;  // the value when the INI does not set it
    const char* papel;   // what the code stands for
};

// Every code, one line each.
const std::vector<DefinicaoCodigoInstalacao>& tabela_codigos_instalacao();

// The code's text: the INI's value (trimmed) when the key is there, else the default.
QString codigo_instalacao_texto(CodigoInstalacao codigo);
// A person, supplier or product code. Throws std::runtime_error with the system's message when
// the INI holds something that is not a whole number.
int codigo_instalacao(CodigoInstalacao codigo);
// A list of codes or references ("a;b;c"), blanks around each item dropped.
QStringList lista_codigo_instalacao(CodigoInstalacao codigo);
// The same list as whole numbers (same failure as codigo_instalacao).
std::vector<int> lista_codigo_instalacao_inteiros(CodigoInstalacao codigo);

}  // namespace zx::admin::suporte
