#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/datahora.h"

namespace zx::fiscal {

// Access key (44 digits).
std::string MontaChaveAcesso(int cUF, std::string_view documento, int modelo, int serie, int numero,
                             int tpEmis, int codigo, TDateTime dataEmissao);
bool CalculaDigitoChaveAcesso(std::string_view chave, int& digito);
bool ValidaChaveAcesso(std::string_view chave);
std::string ModeloDaChave(std::string_view chave);
int CodigoUFDaChave(std::string_view chave);
int SerieDaChave(std::string_view chave);
int CodigoNumericoDaChave(std::string_view chave);
int TipoEmissaoDaChave(std::string_view chave);
int DigitoDaChave(std::string_view chave);
std::string FormataChaveAcesso(std::string_view chave);
std::string FormataNumeroDocumento(std::string_view numero);
int CodigoNumericoAleatorio(int numero);
bool CodigoNumericoPermitido(int codigo, int numero);

// State codes.
std::string ConverteCodigoEmUF(int codigo);
int ConverteUFEmCodigo(std::string_view UF);
bool ValidaCodigoUF(int codigo);
bool ValidaSiglaUF(std::string_view UF);

// Registrations and codes.
bool ValidaNumeroCNPJ(std::string_view numero);
bool ValidaNumeroCPF(std::string_view numero);
bool ValidaNumeroCNPJouCPF(std::string_view numero);
// By the state's published rules (the one set the registration windows use too).
bool ValidaInscricaoEstadual(std::string_view IE, std::string_view UF);
bool ValidaInscricaoSuframa(std::string_view numero);
bool ValidaCodigoMunicipio(int codigo);
// 1 in the country table; 0 not in it but check digit consistent; -1 otherwise.
int ValidaCodigoPais(int codigo);
// Position of the code in the service list, 0 when absent.
int ValidaItemListaServicos(int codigo);
bool ValidaAnoMes(std::string_view texto);
bool ValidaModeloNFReferenciada(int modelo, double versao);
// The year checks compare with anoAtual; 0 means the machine's current year.
bool ValidaNumeroDI(std::string_view texto, int anoAtual = 0);
bool ValidaNumeroDSI(std::string_view texto, int anoAtual = 0);
bool ValidaNumeroRE(std::string_view texto, int anoAtual = 0);
bool ValidaNumeroDrawback(std::string_view texto, int anoAtual = 0);
bool ValidaNumeroRECOPI(std::string_view texto);
bool ValidaCodigoNVE(std::string_view texto);
// Empty text for a valid GTIN, otherwise the reason.
std::string ValidaGTIN(std::string_view gtin);
// Modulo-11 check digit with weights 2..pesoMaximo repeating from the rightmost digit;
// 11 minus the remainder, 0 when that is 10 or 11.
int Modulo11(std::string_view digitos, int pesoMaximo = 9);

// Text routines.
std::string AjustaNumeroEndereco(bool ajustar, std::string_view nro);
std::string NumeroComZeros(long long numero, int digitos);
bool ContemSoDigitos(std::string_view texto);
template <class T>
T EscolheVariant(bool condicao, T a, T b) {
    return condicao ? a : b;
}
std::string SoDigitos(std::string_view texto);

// The groups an NF-e, CT-e or MDF-e may carry and no model here holds (the tax reform's IBS, CBS
// and selective tax, the NFF request, the PAA signature), each named once with its words as the
// system says them ("<IBSCBS> (IBS e CBS da reforma tributária)"), in the order they first
// appear; empty when the text has none. Any prefix is taken.
std::vector<std::string> GruposNaoGuardados(std::string_view xml);
// The system's words for one of those groups ("IBS e CBS da reforma tributária"); empty for any
// other name.
std::string_view DescricaoDoGrupoNaoGuardado(std::string_view nome);
int PosicaoAPartirDe(std::string_view sub, std::string_view texto, int inicio);

// Municipality files "MunIBGE-UF<code>.txt"; an empty folder means <program folder>/MunIBGE.
std::string NomeMunicipioPorCodigo(std::string_view UF, int codigo, std::string_view pasta);
int CodigoMunicipioPorNome(std::string_view nome, std::string_view UF, std::string_view pasta);

// Base64 of SHA-1(CSRT + access key), 28 characters.
std::string CalculaHashCSRT(std::string_view CSRT, std::string_view chave);
// Whether the text holds a signature element, in any letter case.
bool XMLEstaAssinado(std::string_view xml);

}  // namespace zx::fiscal
