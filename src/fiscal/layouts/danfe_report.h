#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "fiscal/layouts/danfe_nfce.h"
#include "fiscal/layouts/dfe_report.h"
#include "fiscal/nfe/nfe_danfe.h"

namespace zx::fiscal {

class TNFe;
struct TDetCollectionItem;
struct TEventoNFeImpresso;
struct TRetInutNFeImpresso;

enum TdfeTributos { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
enum TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

// Members of the detail sets, each a bit of the set's mask.
enum TDetVeiculo {
    dv_tpOp,
    dv_chassi,
    dv_cCor,
    dv_xCor,
    dv_pot,
    dv_cilin,
    dv_pesoL,
    dv_pesoB,
    dv_nSerie,
    dv_tpComb,
    dv_nMotor,
    dv_CMT,
    dv_dist,
    dv_anoMod,
    dv_anoFab,
    dv_tpPint,
    dv_tpVeic,
    dv_espVeic,
    dv_VIN,
    dv_condVeic,
    dv_cMod,
    dv_cCorDENATRAN,
    dv_lota,
    dv_tpRest
};
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel {
    dc_cProdANP,
    dc_CODIF,
    dc_qTemp,
    dc_UFCons,
    dc_CIDE,
    dc_qBCProd,
    dc_vAliqProd,
    dc_vCIDE
};
enum TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

template <class E>
constexpr unsigned Bit(E membro) {
    return 1u << static_cast<unsigned>(membro);
}
template <class E>
constexpr bool Tem(unsigned conjunto, E membro) {
    return (conjunto & Bit(membro)) != 0;
}

struct TFonte {
    TNomeFonte Nome = nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0;
    int TamanhoFonteDemaisCampos = 8;
};

// What the printed document says of itself: one reading of the authorisation status that
// every DANFE layout uses.
bool StatusCancelado(int cStat);
bool StatusDenegado(int cStat);

// The DANFE base: layout choice, per-document PDF folder and the texts every DANFE shares.
class TZxDFeDANFeReport : public TZxDFeReport, public TZxNFeDANFEVinculo {
public:
    TdfeTipoImpressao TipoDANFE() const override { return tipo_; }
    virtual void DefineTipoDANFE(TdfeTipoImpressao valor);

    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = true;
    TdfeTributos ImprimeTributos = trbNormal;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeNomeFantasia = false;
    bool ImprimeEmUmaLinha = false;

    // True only while ImprimirDANFEComoCancelada runs.
    bool Cancelada = false;
    QString TextoProtocolo;

    // The NF-e printed when none is given: those of the linked NF-e component (ZxNFe), in
    // its order; without a link, this list.
    std::vector<const TNFe*> NotasFiscais;
    std::vector<const TNFe*> NotasCarregadas() const;
    // The linked component's event batch and voiding.
    std::vector<const TEventoNFeImpresso*> Eventos;
    const TRetInutNFeImpresso* Inutilizacao = nullptr;

    void ImprimirDANFE(const TNFe* nfe = nullptr) override;
    void ImprimirDANFEComoCancelada(const TNFe* nfe = nullptr);
    virtual void ImprimirDANFEResumido(const TNFe* nfe = nullptr);
    void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
    virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe = nullptr);
    virtual void ImprimirEVENTO(const TNFe* nfe = nullptr);
    virtual void ImprimirEVENTOPDF(const TNFe* nfe = nullptr);
    virtual void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr);

    // Under UsaSeparadorPathPDF: the folder rules of the linked component's files, by the first
    // loaded NF-e's issuer, model and date.
    QString ObtemSubPastaPDF(const QString& pasta) const override;

    QString SeparadorDetalhamento() const;
    QString CodigoImpresso(const std::string& cEAN, const std::string& cProd) const;
    QString NomeEmitenteImpresso(const std::string& xNome, const std::string& xFant) const;
    QString UnidadesImpressas(const std::string& uCom, const std::string& uTrib) const;
    QString QuantidadesImpressas(double qCom, double qTrib) const;
    QString ValoresUnitariosImpressos(double vUnCom, double vUnTrib) const;
    QString TextoInfAdFisco(const TNFe& nfe) const;
    QString TextoCNPJCPF(const std::string& numero) const;
    virtual QString TextoInfAdProd(const TNFe& nfe, int item) const;
    QString TextoInfCpl(const TNFe& nfe) const;
    QString TextoObsCont(const TNFe& nfe) const;
    QString TextoObsFisco(const TNFe& nfe) const;
    QString TextoProcRef(const TNFe& nfe) const;
    QString TextoValorTotalItem(double desconto, double bruto) const;
    QString TextoSituacaoTributaria(bool usaCST, const QString& CSOSN, const QString& CST) const;
    QString TextoTributosItem(double valor) const;
    QString DescricaoProduto(const TNFe& nfe, int item) const;

protected:
    [[noreturn]] void ErroNaoImplementado(const QString& operacao) const;
    virtual QString NomeClasse() const { return QStringLiteral("TZxDFeDANFeReport"); }

    TdfeTipoImpressao tipo_ = tiRetrato;
};

// NF-e settings and the item detail texts.
class TZxNFeDANFEClass : public TZxDFeDANFeReport {
public:
    TPosRecibo PosCanhoto = prCabecalho;
    TPosReciboLayout PosCanhotoLayout = prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool FormularioContinuo = false;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    TImprimirUnidQtdeValor ImprimeValor = iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    unsigned DetVeiculos = Bit(dv_chassi) | Bit(dv_xCor) | Bit(dv_nSerie) | Bit(dv_tpComb) |
                           Bit(dv_nMotor) | Bit(dv_anoMod) | Bit(dv_anoFab);
    unsigned DetMedicamentos = 0x1F;
    unsigned DetArmamentos = 0x0F;
    unsigned DetCombustiveis = 0xFF;
    unsigned DetRastros = 0x1F;

    TdfePercentualTributos TributosPercentual() const { return tributosPercentual_; }
    void DefineTributosPercentual(TdfePercentualTributos valor);
    double TributosPercentualPersonalizado() const { return percentualPersonalizado_; }
    void DefineTributosPercentualPersonalizado(double valor);

    QString TextoInfAdProd(const TNFe& nfe, int item) const override;
    QString TextoVeiculo(const TNFe& nfe, int item) const;
    QString TextoMedicamentos(const TNFe& nfe, int item) const;
    QString TextoArmamentos(const TNFe& nfe, int item) const;
    QString TextoCombustivel(const TNFe& nfe, int item) const;
    QString TextoRastros(const TNFe& nfe, int item) const;
    double ValorDescontoItem(double qCom, double vUnCom, double vDesc) const;
    QString TextoDocumentosReferenciados(const TNFe& nfe) const;
    QString TextoContingencia(const TNFe& nfe) const;
    double PercentualTributos(double valorNF, double valorProdutos, double tributos) const;
    QString TextoTributosAproximadosItem(const TNFe& nfe, int item) const;

    // The linked NF-e component's contingency data; unset: computed from the document by the
    // published rule (DadosContingencia).
    std::function<std::string(const TNFe&)> GeraDadosContingencia;
    std::string DadosContingenciaDe(const TNFe& nfe) const;

protected:
    QString NomeClasse() const override { return QStringLiteral("TZxNFeDANFEClass"); }

private:
    TdfePercentualTributos tributosPercentual_ = ptValorProdutos;
    double percentualPersonalizado_ = 0;
};

// The DANFE drawn by the banded report forms of the report engine.
class TZxNFeDANFeRL : public TZxNFeDANFEClass {
public:
    QString MarcadAgua;
    int LarguraCodProd = 54;
    TFonte Fonte;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    unsigned CorDestaqueProdutos = 0xFFFFFFFF;
    // Kept with the settings; no layout here reads them.
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;
    bool LogoemCima = false;
    TConfiguracaoQRCodeNFCe QRCodeNFCe;

    bool ExibeEAN() const { return exibeEAN_; }
    virtual void DefineExibeEAN(bool valor);
    void DefineTipoDANFE(TdfeTipoImpressao valor) override;

    void ImprimirDANFE(const TNFe* nfe = nullptr) override;
    void ImprimirDANFEPDF(const TNFe* nfe = nullptr) override;
    void ImprimirEVENTO(const TNFe* nfe = nullptr) override;
    void ImprimirEVENTOPDF(const TNFe* nfe = nullptr) override;
    void ImprimirINUTILIZACAO(const TNFe* nfe = nullptr) override;
    void ImprimirINUTILIZACAOPDF(const TNFe* nfe = nullptr) override;

protected:
    QString NomeClasse() const override { return QStringLiteral("TZxNFeDANFeRL"); }

private:
    std::vector<const TNFe*> Lista(const TNFe* nfe) const;
    const TNFe* NotaDoEvento(const TEventoNFeImpresso& evento, const TNFe* dada) const;

    bool exibeEAN_ = false;
};

// The 36 digits that a paper-contingency DANFE carries in its second barcode: state, emission
// type, issuer, total in cents, own and substituted ICMS flags, day of issue, check digit.
std::string DadosContingencia(const TNFe& nfe);

}  // namespace zx::fiscal
