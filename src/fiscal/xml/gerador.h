#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/xml/datahora.h"
#include "fiscal/xml/moeda.h"

namespace zx::fiscal {

// Field format of a leaf element; the numbers are the values writers pass.
enum TdfeFormatoCampo : uint8_t {
    fcTexto = 0,
    fcInteiro = 1,
    fcData = 2,
    fcDataHora = 3,
    fcDigitos = 4,
    fcDecimal2 = 5,
    fcDecimal3 = 6,
    fcDecimal4 = 7,
    fcDecimal10 = 8,
    fcHora = 9,
    fcDecimal6 = 10,
    fcDataCompacta = 11,
    fcHoraCompacta = 12,
    fcDataDMA = 13,
    fcDataHoraCompacta = 14,
    fcLogico = 15,
    fcTextoOriginal = 16,
    fcTextoNumerico = 17,
};

// The value of one field: text (UTF-8), integer, double, money, date-time or Boolean.
class Valor {
public:
    enum class Tipo : uint8_t { Texto, Inteiro, Real, Moeda, DataHora, Logico };

    Valor(std::string_view t) : tipo_(Tipo::Texto), texto_(t) {}
    Valor(const std::string& t) : tipo_(Tipo::Texto), texto_(t) {}
    Valor(const char* t) : tipo_(Tipo::Texto), texto_(t) {}
    Valor(int i) : tipo_(Tipo::Inteiro), inteiro_(i) {}
    Valor(int64_t i) : tipo_(Tipo::Inteiro), inteiro_(i) {}
    Valor(double d) : tipo_(Tipo::Real), real_(d) {}
    Valor(Currency c) : tipo_(Tipo::Moeda), inteiro_(c.Bruto()) {}
    Valor(TDateTime d) : tipo_(Tipo::DataHora), real_(d.valor) {}
    Valor(bool b) : tipo_(Tipo::Logico), inteiro_(b ? 1 : 0) {}

    Tipo tipo() const { return tipo_; }
    std::string_view texto() const { return texto_; }
    int64_t inteiro() const { return inteiro_; }
    double real() const { return real_; }
    std::string ComoTexto() const;

private:
    Tipo tipo_;
    std::string_view texto_;
    int64_t inteiro_ = 0;
    double real_ = 0;
};

struct TGeradorOpcoes {
    char DecimalChar = '.';
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha;
    int NivelIdentacao = 0;
};

// The one writer of every fiscal XML (and TXT) text. It never fails on content: every problem
// becomes a line of ListaDeAlertas and the text is written all the same.
class TGerador {
public:
    std::string ArquivoFormatoXML;
    std::string ArquivoFormatoTXT;
    std::vector<std::string> LayoutArquivoTXT;
    std::vector<std::string> ListaDeAlertas;
    std::string CaminhoDeTags;
    std::string IDNivel;
    TGeradorOpcoes Opcoes;
    std::string Prefixo;
    std::string TagsForaDoCaminho;
    std::string TagsNivelAnterior;

    void GravaGrupo(std::string_view TAG, std::string_view ID = {}, bool AjustaNivel = true);
    void GravaCampo(TdfeFormatoCampo Tipo, std::string_view ID, std::string_view TAG, int Min,
                    int Max, int Ocorrencias, const Valor& valor, std::string_view Descricao = {},
                    bool LimparTexto = true, std::string_view Atributo = {});
    void GravaCampoCNPJCPF(std::string_view IDCNPJ, std::string_view IDCPF, std::string_view Valor,
                           bool Obrigatorio = true, bool PreencherZeros = true);
    void GravaCampoCNPJ(std::string_view ID, std::string_view Valor, int CodigoPais,
                        bool Obrigatorio);
    void GravaAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao,
                     std::string_view Alerta);
    void GravaTexto(std::string_view Texto) { ArquivoFormatoXML += Texto; }
    void AcrescentaXML(std::string_view Texto) { ArquivoFormatoXML += Texto; }

    void DefineIDNivel(std::string_view ID);
    void PreencheCampoTXT(std::string_view TAG, std::string_view Valor);
    void ConcluiLayoutTXT(std::string_view ID);

private:
    void Identa();
    // TagNaLista(TAG, TagsForaDoCaminho).
    bool ForaDoCaminho(std::string_view TAG);
    std::string foraDoCaminhoLido_;
    std::bitset<256> iniciaisForaDoCaminho_;
};

// Printable ASCII with nothing to escape, collapse or trim: what LimpaTextoXML keeps as it is.
bool TextoXMLSimples(std::string_view Texto);
// Text cleaning of a field's content: accents, XML escaping, double blanks, line breaks, trim.
std::string LimpaTextoXML(bool RetirarEspacos, std::string_view Texto, bool RetirarAcentos = true,
                          bool TrocarQuebras = true, std::string_view Separador = ";");
// Escaping for attribute values and texts written outside GravaCampo.
std::string EscapaXML(std::string_view Texto);
// True when TAG begins with one of the entries of the "|"-list.
bool TagNaLista(std::string_view TAG, std::string_view Lista);
// Removes characters <= blank at both ends, as the platform's Trim does. Inline: every field
// of every document passes here several times.
inline std::string_view Apara(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace zx::fiscal
