#pragma once
// What every Bloco X document shares: the line enumerations and their texts, the identification
// records of the taxpayer, the PAF-ECF program and the fiscal printer, the product and service
// lines, and the base of every document builder (build, sign, save).

#include <cstdint>
#include <stdexcept>
#include <string>

#include "fiscal/dfe/dfe_colecao.h"
#include "fiscal/xml/datahora.h"
#include "fiscal/xml/gerador.h"

namespace zx::pos::blocox {

using fiscal::TDateTime;

class TZxBlocoX;

// Error class of the Bloco X component; the message is kept as given.
class EZxBlocoXException : public std::runtime_error {
public:
    explicit EZxBlocoXException(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// Owning list with the collections' "add" (Add) and the reply lists' "New": both append a
// fresh item and return it.
template <class T>
class TListaBlocoX : public fiscal::TColecaoDFe<T> {
public:
    T& Add() { return this->AdicionaNovo(); }
    T& New() { return this->AdicionaNovo(); }
    T& Items(size_t i) { return this->ObtemItem(i); }
    const T& Items(size_t i) const { return this->ObtemItem(i); }
};

enum TZxBlocoX_TipoCodigo : uint8_t { tpcGTIN, tpcEAN, tpcProprio };
enum TZxBlocoX_SituacaoTributaria : uint8_t {
    stIsento,
    stNaoTributado,
    stSubstituicaoTributaria,
    stTributadoICMS,
    stTributadoISSQN
};
enum TZxBlocoX_Ippt : uint8_t { ipProprio, ipTerceiros };

// The text each value is written as; empty for a value outside the list.
std::string TipoCodigoParaTexto(TZxBlocoX_TipoCodigo t);
std::string SituacaoTributariaParaTexto(TZxBlocoX_SituacaoTributaria t);
std::string IpptParaTexto(TZxBlocoX_Ippt t);

// The taxpayer; the documents carry its Ie.
struct TZxBlocoX_Estabelecimento {
    std::string Cnpj, Ie, NomeEmpresarial;
};

// The PAF-ECF program; the documents carry its NumeroCredenciamento.
struct TZxBlocoX_PafECF {
    std::string Versao, NumeroCredenciamento, NomeComercial, NomeEmpresarialDesenvolvedor,
        CnpjDesenvolvedor;
};

// The fiscal printer; the Z reduction carries its NumeroFabricacao.
struct TZxBlocoX_ECF {
    std::string Versao, NumeroCredenciamento, NumeroFabricacao, Modelo, Marca, Caixa, Tipo;
};

struct TZxBlocoX_Codigo {
    TZxBlocoX_TipoCodigo Tipo = tpcGTIN;
    std::string CodigoGTIN, CodigoCEST, CodigoNCMSH, CodigoProprio;
};

// One product line of a Z reduction's totaliser or of the stock.
struct TZxBlocoX_Produto {
    TZxBlocoX_Codigo Codigo;
    std::string Descricao;
    double ValorUnitario = 0;
    TZxBlocoX_Ippt Ippt = ipProprio;
    double Aliquota = 0;
    std::string Unidade;
    double Quantidade = 0;  // negative in the stock when the shop owes the item
    double ValorDesconto = 0;
    double ValorAcrescimo = 0;
    double ValorCancelamento = 0;
    double ValorTotalLiquido = 0;
    bool IsArredondado = false;
    TZxBlocoX_SituacaoTributaria SituacaoTributaria = stIsento;
    double ValorTotalAquisicao = 0;
    double QuantidadeTotalAquisicao = 0;
    double ValorTotalICMSDebitoFornecedor = 0;
    double ValorBaseCalculoICMSST = 0;
    double ValorTotalICMSST = 0;
};

struct TZxBlocoX_Servico : TZxBlocoX_Produto {};

using TZxBlocoX_Produtos = TListaBlocoX<TZxBlocoX_Produto>;
using TZxBlocoX_Servicos = TListaBlocoX<TZxBlocoX_Servico>;

// A number as the authority's schema wants it: fixed decimals, rounded, no thousands
// separator, always a point whatever the workstation's locale.
std::string FormataNumeroBlocoX(double valor, int casas);

// Base of every document builder: built with the component whose records and signing
// provider it uses.
class TZxBlocoX_BaseFile {
public:
    explicit TZxBlocoX_BaseFile(TZxBlocoX& owner);
    virtual ~TZxBlocoX_BaseFile();
    TZxBlocoX_BaseFile(const TZxBlocoX_BaseFile&) = delete;
    TZxBlocoX_BaseFile& operator=(const TZxBlocoX_BaseFile&) = delete;

    TZxBlocoX& Owner() const { return owner_; }

    fiscal::TGerador Gerador;
    std::string XMLOriginal;  // the last document built
    std::string XMLAssinado;  // the last document signed
    bool RemoverDeclaracao = false;

    // Builds the document into XMLOriginal and, with `Assinar`, signs it into XMLAssinado;
    // both are cleared first.
    virtual void GerarXML(bool Assinar);
    // GerarXML, then XMLAssinado (or XMLOriginal when unsigned) followed by CR LF into the
    // file, created or replaced; a missing folder is not created.
    virtual void SaveToFileName(const std::string& NomeArquivo, bool Assinar);

protected:
    // Common frame: clears the texts, writes the declaration and opens the root (Versao "1.0")
    // and Mensagem.
    void IniciaDocumento(const std::string& raiz);
    // Closes Mensagem and the root, sets XMLOriginal and signs when asked.
    void ConcluiDocumento(const std::string& raiz, bool Assinar);
    void GravaEstabelecimento();
    void GravaPafEcf();
    // A mandatory text element with text cleaning: an empty value gives <Tag/>.
    void GravaTexto(const char* tag, const std::string& valor, int minimo = 0, int maximo = 999);
    void GravaNumero(const char* tag, double valor, int casas, int minimo = 1, int maximo = 20);
    // The save every builder shares: the signed text when there is one, else the original.
    void GravaNoArquivo(const std::string& NomeArquivo) const;

private:
    TZxBlocoX& owner_;
};

}  // namespace zx::pos::blocox
