/*
 * Turns NF-e, event and number-voiding data into the texts of the printed DANFE and drives its
 * printing or PDF output. Three classes build on each other: the base holds the settings, general
 * text pieces and print operations that throw until a layout supplies them; the middle one adds
 * item details, references, tax percentages and contingency data; the last one picks a form and
 * runs the jobs. A print call resolves its notes, chooses a form factory per note and hands the
 * component itself to the form. Pieces such as the item description bring their own separators, so
 * they can be concatenated directly. The PDF operations leave the written file names in
 * arquivoPDF_.
 */
#include "fiscal/layouts/danfe_report.h"

#include <cmath>

#include "fiscal/layouts/danfe_evento.h"
#include "fiscal/layouts/danfe_formularios.h"
#include "fiscal/layouts/dfe_impressao.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal {

// Takes the raw status code; a code outside these four, zero included, counts as not cancelled.
bool StatusCancelado(int cStat) {
    return cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155;
}

// One list for every layout: the simplified DANFE used to know only 110 and printed a denied
// document's motive instead of the denial mark.
bool StatusDenegado(int cStat) {
    return cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
}

// --- TZxDFeDANFeReport ---

void TZxDFeDANFeReport::DefineTipoDANFE(TdfeTipoImpressao valor) {
    tipo_ = valor;
}

// Always throws, so a caller needs no result check. The message joins the operation and the class
// name, which tells which layout lacks it.
void TZxDFeDANFeReport::ErroNaoImplementado(const QString& operacao) const {
    throw EZxDFeException(
        (operacao + QStringLiteral(" não implementado em: ") + NomeClasse()).toStdString());
}

// The pointers are borrowed: with a component they point into its own list, so they must not
// outlive it or be kept across changes to that list. Without a component, the list set on this
// object is returned instead.
std::vector<const TNFe*> TZxDFeDANFeReport::NotasCarregadas() const {
    if (ZxNFe() == nullptr) {
        return NotasFiscais;
    }
    TNotasFiscais& lista = ZxNFe()->NotasFiscais;
    std::vector<const TNFe*> notas;
    notas.reserve(lista.Count());
    for (size_t i = 0; i < lista.Count(); ++i) {
        notas.push_back(&lista.ObtemItem(i).NFe);
    }
    return notas;
}

// The first loaded note alone decides model, issuer and date, so a batch lands in one folder. With
// no component or no loaded note, the folder comes back unchanged.
QString TZxDFeDANFeReport::ObtemSubPastaPDF(const QString& pasta) const {
    TZxNFe* componente = ZxNFe();
    if (componente == nullptr || componente->NotasFiscais.Count() == 0) {
        return pasta;
    }
    const TNFe& nfe = componente->NotasFiscais.ObtemItem(0).NFe;
    TArquivosConfNFe& arquivos = componente->Configuracoes().Arquivos();
    // The dated part of the path follows the note's emission or the present moment, so reprinting
    // an old note lands in a different folder depending on EmissaoPathNFe.
    const TDateTime data = arquivos.EmissaoPathNFe ? nfe.ide.dhEmi : DataHoraLocalAtual();
    std::string literal;
    if (arquivos.AdicionarLiteral) {
        // A model of 0 means the note does not carry one yet, and the component's model name
        // stands in. Models other than 55, 65 and 0 give an empty literal.
        literal = nfe.ide.mod == 55   ? "NFe"
                  : nfe.ide.mod == 65 ? "NFCe"
                  : nfe.ide.mod == 0  ? componente->ObtemNomeModeloDFe()
                                      : "";
    }
    return QString::fromStdString(
        arquivos.ObtemPath(pasta.toStdString(), literal, nfe.emit.CNPJouCPF, data, literal));
}

// Fallback for layouts without this operation; a class that offers it supplies its own version, as
// TZxNFeDANFeRL does below. The note is unnamed because it is not used.
void TZxDFeDANFeReport::ImprimirDANFE(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirDANFE"));
}

// Cancelada applies to this one call. It is cleared on both the normal and the throwing path;
// otherwise a failed print would leave the cancelled mark on the next document.
void TZxDFeDANFeReport::ImprimirDANFEComoCancelada(const TNFe* nfe) {
    Cancelada = true;
    try {
        ImprimirDANFE(nfe);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TZxDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirDANFEResumido"));
}
void TZxDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}
void TZxDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TZxDFeDANFeReport::ImprimirEVENTO(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirEVENTO"));
}
void TZxDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}
void TZxDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TZxDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) {
    ErroNaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

// Shared by all the item texts, so switching QuebraLinhaEmDetalhamentos changes every one of them
// from " - " on one line to separate lines.
QString TZxDFeDANFeReport::SeparadorDetalhamento() const {
    return QuebraLinhaEmDetalhamentos ? QStringLiteral("\r\n") : QStringLiteral(" - ");
}

// Falls back to the product's own code when EAN printing is off, the EAN is blank or it is the
// literal "SEM GTIN". That literal is compared after trimming and in this exact upper-case form.
QString TZxDFeDANFeReport::CodigoImpresso(const std::string& cEAN, const std::string& cProd) const {
    const QString ean = Qs(cEAN).trimmed();
    if (!ImprimeCodigoEan || ean.isEmpty() || ean == QStringLiteral("SEM GTIN")) {
        return Qs(cProd).trimmed();
    }
    return ean;
}

QString TZxDFeDANFeReport::NomeEmitenteImpresso(const std::string& xNome,
                                                const std::string& xFant) const {
    return ImprimeNomeFantasia && !xFant.empty() ? Qs(xFant) : Qs(xNome);
}

// This method and the next two put the commercial figure on the first line and the taxable one on
// the second, so unit, quantity and unit value line up across their cells. A missing taxable part
// leaves out the second line.
QString TZxDFeDANFeReport::UnidadesImpressas(const std::string& uCom,
                                             const std::string& uTrib) const {
    QString r = Qs(uCom).trimmed();
    const QString t = Qs(uTrib).trimmed();
    if (!t.isEmpty()) {
        r += QStringLiteral("\r\n") + t;
    }
    return r;
}

QString TZxDFeDANFeReport::QuantidadesImpressas(double qCom, double qTrib) const {
    QString r = FormataQuantidade(true, qCom);
    // Zero counts as absent here, so no line reading zero is printed under the commercial
    // quantity.
    if (qTrib > 0) {
        r += QStringLiteral("\r\n") + FormataQuantidade(true, qTrib);
    }
    return r;
}

QString TZxDFeDANFeReport::ValoresUnitariosImpressos(double vUnCom, double vUnTrib) const {
    QString r = FormataValorUnitario(vUnCom);
    if (vUnTrib > 0) {
        r += QStringLiteral("\r\n") + FormataValorUnitario(vUnTrib);
    }
    return r;
}

QString TZxDFeDANFeReport::TextoInfAdFisco(const TNFe& nfe) const {
    QString r = Qs(nfe.infAdic.infAdFisco);
    // The separator is needed only when the complementary text follows, and a text already closed
    // by a semicolon gets no second one: "A" becomes "A; ", while "A;" stays as it is.
    if (!nfe.infAdic.infCpl.empty() && !r.endsWith(u';')) {
        r += QStringLiteral("; ");
    }
    return r;
}

QString TZxDFeDANFeReport::TextoCNPJCPF(const std::string& numero) const {
    if (numero.empty()) {
        return {};
    }
    // The label goes by the raw length, so the number has to arrive as bare digits: 14 characters
    // give CNPJ, any other length CPF. The leading space lets the result follow another text.
    return (numero.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ")) +
           FormataCNPJCPF(numero);
}

// Gives nothing for an index out of range or when the setting places the additional data elsewhere
// than in the description.
QString TZxDFeDANFeReport::TextoInfAdProd(const TNFe& nfe, int item) const {
    if (item < 0 || item >= static_cast<int>(nfe.det.Count()) ||
        ExibeInforAdicProduto != infDescricao) {
        return {};
    }
    QString r = Qs(nfe.det[static_cast<size_t>(item)].infAdProd).trimmed();
    // Semicolons inside the text act as line marks. With line breaks off, "a;b" ends up as " - a -
    // b", including the separator prepended below, so it can follow the product name directly.
    r.replace(u';', SeparadorDetalhamento());
    if (!r.isEmpty()) {
        r.prepend(SeparadorDetalhamento());
    }
    return r;
}

QString TZxDFeDANFeReport::TextoInfCpl(const TNFe& nfe) const {
    return Qs(nfe.infAdic.infCpl);
}

namespace {

// Works for any list whose entries have xCampo and xTexto. Entries A=1 and B=2 give "A: 1;B: 2; ";
// the closing "; " lets another text follow, and an empty list leaves no stray separator.
template <class Lista>
QString JuntaObservacoes(const Lista& lista) {
    if (lista.empty()) {
        return {};
    }
    QStringList partes;
    for (const auto& o : lista) {
        partes << Qs(o.xCampo) + QStringLiteral(": ") + Qs(o.xTexto);
    }
    return partes.join(u';') + QStringLiteral("; ");
}

}  // namespace

QString TZxDFeDANFeReport::TextoObsCont(const TNFe& nfe) const {
    return JuntaObservacoes(nfe.infAdic.obsCont);
}

QString TZxDFeDANFeReport::TextoObsFisco(const TNFe& nfe) const {
    return JuntaObservacoes(nfe.infAdic.obsFisco);
}

QString TZxDFeDANFeReport::TextoProcRef(const TNFe& nfe) const {
    if (nfe.infAdic.procRef.empty()) {
        return {};
    }
    QStringList partes;
    for (const auto& p : nfe.infAdic.procRef) {
        partes << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + Qs(p.nProc) +
                      QStringLiteral(" - ORIGEM: ") +
                      Qs(std::string(IndicadorProcessoParaDescricao(p.indProc)));
    }
    return partes.join(u';') + QStringLiteral("; ");
}

// With ImprimeTotalLiquido on, a gross 100 with a discount of 10 prints as 90; otherwise the gross
// is printed and the discount is ignored.
QString TZxDFeDANFeReport::TextoValorTotalItem(double desconto, double bruto) const {
    return FormataBR(ImprimeTotalLiquido ? bruto - desconto : bruto);
}

QString TZxDFeDANFeReport::TextoSituacaoTributaria(bool usaCST, const QString& CSOSN,
                                                   const QString& CST) const {
    return usaCST ? CST : CSOSN;
}

// When the setting is off, a zero is formatted rather than an empty text returned.
QString TZxDFeDANFeReport::TextoTributosItem(double valor) const {
    return FormataBR(ExibeTotalTributosItem ? valor : 0.0);
}

QString TZxDFeDANFeReport::DescricaoProduto(const TNFe& nfe, int item) const {
    if (item < 0 || item >= static_cast<int>(nfe.det.Count())) {
        return {};
    }
    const TProd& p = nfe.det[static_cast<size_t>(item)].prod;
    // The tax-benefit code goes with its item whatever the additional-data setting says.
    const QString beneficio = Qs(p.cBenef).trimmed();
    // No separator is added between the parts: the benefit code and the additional data each open
    // with their own and vanish entirely when empty.
    return Qs(p.xProd) +
           (beneficio.isEmpty()
                ? QString()
                : SeparadorDetalhamento() + QStringLiteral("cBenef: ") + beneficio) +
           TextoInfAdProd(nfe, item);
}

// --- TZxNFeDANFEClass ---

void TZxNFeDANFEClass::DefineTributosPercentual(TdfePercentualTributos valor) {
    tributosPercentual_ = valor;
    if (valor != ptPersonalizado) {
        percentualPersonalizado_ = 0;
    }
}

void TZxNFeDANFEClass::DefineTributosPercentualPersonalizado(double valor) {
    // The mode has to be set first; a percentage given under another mode is stored as 0 and does
    // not come back when the mode changes later.
    percentualPersonalizado_ = tributosPercentual_ == ptPersonalizado ? valor : 0;
}

QString TZxNFeDANFEClass::TextoInfAdProd(const TNFe& nfe, int item) const {
    // The qualified call reaches the base text; an unqualified one would call this method again.
    // The base part can be empty because of its placement setting while the taxes and details
    // still appear.
    QString r =
        TZxDFeDANFeReport::TextoInfAdProd(nfe, item) + TextoTributosAproximadosItem(nfe, item);
    if (ImprimeDetalhamentoEspecifico) {
        r += TextoVeiculo(nfe, item) + TextoMedicamentos(nfe, item) + TextoRastros(nfe, item) +
             TextoArmamentos(nfe, item) + TextoCombustivel(nfe, item);
    }
    return r;
}

namespace {

bool IndiceValido(const TNFe& nfe, int item) {
    // The negative test matters because callers cast the index to size_t, where -1 would become a
    // huge position.
    return item >= 0 && item < static_cast<int>(nfe.det.Count());
}

// Entries each closed by the separator, the whole opened by it.
class Detalhes {
public:
    explicit Detalhes(QString sep) : sep_(std::move(sep)) {}
    // The text is built before the call even when imprime is false, so an argument must be
    // computable for fields that are not printed. With " - " as separator, entries A and B give "
    // - A - B - ".
    void Add(bool imprime, const QString& texto) {
        if (imprime) {
            texto_ += texto + sep_;
        }
    }
    // With no entry added the result is empty, not a lone separator, so an item with every detail
    // switched off leaves no trace in the description.
    QString Texto() const { return texto_.isEmpty() ? QString() : sep_ + texto_; }

private:
    QString sep_;
    QString texto_;
};

}  // namespace

QString TZxNFeDANFEClass::TextoVeiculo(const TNFe& nfe, int item) const {
    if (!IndiceValido(nfe, item)) {
        return {};
    }
    const TveicProd& v = nfe.det[static_cast<size_t>(item)].prod.veicProd;
    // The chassis is the sign that the item is a vehicle; without it the whole block is skipped,
    // even if other vehicle fields are filled.
    if (v.chassi.empty()) {
        return {};
    }
    // The setting is a set of flags and Tem tests one of them, so each line below is printed or
    // dropped by itself. The order of the calls is the printed order.
    const unsigned s = DetVeiculos;
    Detalhes d(SeparadorDetalhamento());
    d.Add(Tem(s, dv_tpOp),
          "TIPO DA OPERAÇÃO: " + Qs(std::string(DescricaoOperacaoVeiculo(v.tpOp))));
    d.Add(Tem(s, dv_chassi), "CHASSI: " + Qs(v.chassi));
    d.Add(Tem(s, dv_cCor), "CÓDIGO DA COR: " + Qs(v.cCor));
    d.Add(Tem(s, dv_xCor), "NOME DA COR: " + Qs(v.xCor));
    d.Add(Tem(s, dv_pot), "POTÊNCIA DO MOTOR: " + Qs(v.pot));
    d.Add(Tem(s, dv_cilin), "CILINDRADAS: " + Qs(v.cilin));
    d.Add(Tem(s, dv_pesoL), "PESO LÍQUIDO: " + Qs(v.pesoL));
    d.Add(Tem(s, dv_pesoB), "PESO BRUTO: " + Qs(v.pesoB));
    d.Add(Tem(s, dv_nSerie), "NÚMERO DE SÉRIE: " + Qs(v.nSerie));
    d.Add(Tem(s, dv_tpComb), "COMBUSTÍVEL: " + Qs(DescricaoCombustivelVeiculo(v.tpComb)));
    d.Add(Tem(s, dv_nMotor), "NÚMERO DO MOTOR: " + Qs(v.nMotor));
    d.Add(Tem(s, dv_CMT), "CAP. MÁX. TRAÇÃO: " + Qs(v.CMT));
    d.Add(Tem(s, dv_dist), "DISTÂNCIA ENTRE EIXOS: " + Qs(v.dist));
    d.Add(Tem(s, dv_anoMod), "ANO DO MODELO: " + QString::number(v.anoMod));
    d.Add(Tem(s, dv_anoFab), "ANO DE FABRICAÇÃO: " + QString::number(v.anoFab));
    d.Add(Tem(s, dv_tpPint), "TIPO DE PINTURA: " + Qs(v.tpPint));
    d.Add(Tem(s, dv_tpVeic), "TIPO DE VEÍCULO: " + Qs(DescricaoTipoVeiculo(v.tpVeic)));
    d.Add(Tem(s, dv_espVeic), "ESPÉCIE DO VEÍCULO: " + Qs(DescricaoEspecieVeiculo(v.espVeic)));
    d.Add(Tem(s, dv_VIN), "VIN (CHASSI): " + Qs(DescricaoCondicaoVIN(v.VIN)));
    d.Add(Tem(s, dv_condVeic),
          "CONDIÇÃO DO VEÍCULO: " + Qs(std::string(DescricaoCondicaoVeiculo(v.condVeic))));
    d.Add(Tem(s, dv_cMod), "CÓDIGO MARCA MODELO: " + Qs(v.cMod));
    d.Add(Tem(s, dv_cCorDENATRAN),
          "CÓDIGO COR DENATRAN: " + Qs(DescricaoCorVeiculo(v.cCorDENATRAN)));
    d.Add(Tem(s, dv_lota), "CAPACIDADE MÁXIMA DE LOTAÇÃO: " + QString::number(v.lota));
    d.Add(Tem(s, dv_tpRest), "RESTRIÇÃO: " + Qs(DescricaoRestricaoVeiculo(v.tpRest)));
    return d.Texto();
}

QString TZxNFeDANFEClass::TextoMedicamentos(const TNFe& nfe, int item) const {
    if (!IndiceValido(nfe, item)) {
        return {};
    }
    const TProd& p = nfe.det[static_cast<size_t>(item)].prod;
    if (p.med.empty()) {
        return {};
    }
    const unsigned s = DetMedicamentos;
    Detalhes d(SeparadorDetalhamento());
    for (const auto& m : p.med) {
        // From layout 4.0 on, the ANVISA code is printed whatever DetMedicamentos says, and the
        // batch lines are left to TextoRastros. Older layouts print the selected batch fields from
        // the medicine entry itself.
        if (nfe.infNFe.ObtemVersao() >= 4.0) {
            d.Add(true, "C.P. ANVISA " + Qs(m.cProdANVISA));
        } else {
            d.Add(Tem(s, dm_nLote), "LOTE: " + Qs(m.nLote));
            d.Add(Tem(s, dm_qLote), "QTD: " + FormataBR(m.qLote, 3));
            d.Add(Tem(s, dm_dFab), "FAB: " + FormataData(m.dFab));
            d.Add(Tem(s, dm_dVal), "VAL: " + FormataData(m.dVal));
        }
        // Applies to both layouts, and needs the flag as well as a price above zero.
        d.Add(Tem(s, dm_vPMC) && m.vPMC > Currency(0), "PMC: R$" + FormataBR(m.vPMC));
    }
    return d.Texto();
}

QString TZxNFeDANFEClass::TextoArmamentos(const TNFe& nfe, int item) const {
    if (!IndiceValido(nfe, item)) {
        return {};
    }
    const TProd& p = nfe.det[static_cast<size_t>(item)].prod;
    if (p.arma.empty()) {
        return {};
    }
    const unsigned s = DetArmamentos;
    Detalhes d(SeparadorDetalhamento());
    for (const auto& a : p.arma) {
        d.Add(Tem(s, da_tpArma), "TIPO DE ARMA: " + Qs(std::string(DescricaoTipoArma(a.tpArma))));
        d.Add(Tem(s, da_nSerie), "No. SÉRIE ARMA: " + Qs(a.nSerie));
        d.Add(Tem(s, da_nCano), "No. SÉRIE CANO: " + Qs(a.nCano));
        d.Add(Tem(s, da_descr), "DESCRIÇÃO ARMA: " + Qs(a.descr));
    }
    return d.Texto();
}

QString TZxNFeDANFEClass::TextoCombustivel(const TNFe& nfe, int item) const {
    if (!IndiceValido(nfe, item)) {
        return {};
    }
    const TComb& c = nfe.det[static_cast<size_t>(item)].prod.comb;
    // A product code of zero or less marks an item that is not fuel, so nothing below is read.
    if (c.cProdANP <= 0) {
        return {};
    }
    const unsigned s = DetCombustiveis;
    Detalhes d(SeparadorDetalhamento());
    d.Add(Tem(s, dc_cProdANP), "CÓD. PRODUTO ANP: " + QString::number(c.cProdANP));
    d.Add(Tem(s, dc_CODIF) && !c.CODIF.empty(), "AUTORIZAÇÃO/CODIF: " + Qs(c.CODIF));
    d.Add(Tem(s, dc_qTemp) && c.qTemp > Currency(0),
          "QTD. FATURADA TEMP. AMBIENTE: " + FormataBR(c.qTemp, 4));
    d.Add(Tem(s, dc_UFCons), "UF DE CONSUMO: " + Qs(c.UFcons));
    // The base decides for the group: with no CIDE quantity, neither rate nor value is printed
    // even if their flags are on.
    if (c.CIDE.qBCProd > Currency(0)) {
        d.Add(Tem(s, dc_qBCProd), "BASE DE CÁLCULO CIDE: " + FormataBR(c.CIDE.qBCProd, 4));
        d.Add(Tem(s, dc_vAliqProd), "ALÍQUOTA CIDE: " + FormataBR(c.CIDE.vAliqProd, 4));
        d.Add(Tem(s, dc_vCIDE), "VALOR CIDE: " + FormataBR(c.CIDE.vCIDE));
    }
    const Tencerrante& e = c.encerrante;
    // The pump readings do not consult DetCombustiveis: a nozzle number above zero prints them
    // even when every flag is off. Only the pump number may be left out, when it is zero.
    if (e.nBico > 0) {
        d.Add(true, QStringLiteral("ENCERRANTE"));
        d.Add(true, "BICO: " + QString::number(e.nBico));
        d.Add(e.nBomba > 0, "BOMBA: " + QString::number(e.nBomba));
        d.Add(true, "TANQUE: " + QString::number(e.nTanque));
        d.Add(true, "NO INÍCIO: " + FormataBR(e.vEncIni, 3));
        d.Add(true, "NO FINAL: " + FormataBR(e.vEncFin, 3));
    }
    return d.Texto();
}

QString TZxNFeDANFEClass::TextoRastros(const TNFe& nfe, int item) const {
    if (!IndiceValido(nfe, item) || DetRastros == 0) {
        return {};
    }
    const TProd& p = nfe.det[static_cast<size_t>(item)].prod;
    if (p.rastro.empty()) {
        return {};
    }
    const unsigned s = DetRastros;
    Detalhes d(SeparadorDetalhamento());
    for (const auto& r : p.rastro) {
        d.Add(Tem(s, dr_nLote), "LOTE: " + Qs(r.nLote));
        d.Add(Tem(s, dr_qLote), "QTD: " + FormataBR(r.qLote));
        d.Add(Tem(s, dr_dFab), "FAB: " + FormataData(r.dFab));
        d.Add(Tem(s, dr_dVal), "VAL: " + FormataData(r.dVal));
        d.Add(Tem(s, dr_cAgreg), "C.AGREGAÇÃO: " + Qs(r.cAgreg));
    }
    return d.Texto();
}

// Returns either an amount or a percentage, depending on the setting, so the column heading has to
// follow the same setting. A discount of 5 on 10 units at 2 gives 5 * 100 / 20 = 25.
double TZxNFeDANFEClass::ValorDescontoItem(double qCom, double vUnCom, double vDesc) const {
    if (!ImprimeDescPorPercentual) {
        return vDesc;
    }
    // The tests on quantity and unit value also prevent a division by zero; such an item shows 0.
    return qCom > 0 && vUnCom > 0 && vDesc > 0 ? vDesc * 100 / (vUnCom * qCom) : 0;
}

namespace {

// Writes each title once and lists values of the same kind after it. Two NF-e keys and then a CT-e
// key give "NFe Ref.:(k1), (k2), CTe Ref.:(k3)".
void AcrescentaReferencia(bool presente, QString& lista, const QString& titulo,
                          const QString& valor) {
    if (!presente) {
        return;
    }
    if (lista.isEmpty()) {
        lista = titulo;
    } else if (lista.contains(titulo)) {
        lista += QStringLiteral(", ");
    } else {
        lista += QStringLiteral(", ") + titulo;
    }
    lista += u'(' + valor + u')';
}

QString TituloReferencia(const std::string& chave) {
    const std::string d = SoDigitos(chave);
    // In an access key the model sits in digits 21 and 22, after state, year and month, and
    // issuer. The length test keeps substr from throwing on a short or empty key, which then gets
    // the NFe title.
    const std::string modelo = d.size() >= 22 ? d.substr(20, 2) : std::string();
    if (modelo == "59") {
        return QStringLiteral("CFe-SAT Ref.:");
    }
    if (modelo == "65") {
        return QStringLiteral("NFCe Ref.:");
    }
    return QStringLiteral("NFe Ref.:");
}

}  // namespace

QString TZxNFeDANFEClass::TextoDocumentosReferenciados(const TNFe& nfe) const {
    if (!ExibeDadosDocReferenciados || nfe.ide.NFref.empty()) {
        return {};
    }
    QString lista;
    // Each kind has its own sign of presence: a non-empty key, an ECF model other than mecNenhum,
    // an issuer CNPJ, or a producer note number above zero. The values are formatted even for
    // absent kinds, and AcrescentaReferencia then drops them.
    for (const auto& r : nfe.ide.NFref) {
        AcrescentaReferencia(!r.refNFe.empty(), lista, TituloReferencia(r.refNFe),
                             FormataChave(r.refNFe));
        AcrescentaReferencia(!r.refCTe.empty(), lista, QStringLiteral("CTe Ref.:"),
                             FormataChave(r.refCTe));
        AcrescentaReferencia(
            r.refECF.mod != mecNenhum, lista, QStringLiteral("ECF Ref.:"),
            "modelo: " + Qs(std::string(ModeloECFReferenciadoParaTexto(r.refECF.mod))) +
                " ECF: " + Qs(r.refECF.nECF) + " COO: " + Qs(r.refECF.nCOO));
        AcrescentaReferencia(!r.refNF.CNPJ.empty(), lista, QStringLiteral("NF Ref.:"),
                             "série: " + QString::number(r.refNF.serie) +
                                 " número: " + QString::number(r.refNF.nNF) +
                                 " emit: " + FormataCNPJCPF(r.refNF.CNPJ) +
                                 " modelo: " + QString::number(r.refNF.mod));
        AcrescentaReferencia(
            r.refNFP.nNF > 0, lista, QStringLiteral("NFP Ref.:"),
            "série: " + QString::number(r.refNFP.serie) +
                " número: " + QString::number(r.refNFP.nNF) + " modelo: " + Qs(r.refNFP.mod) +
                " emit: " + FormataCNPJCPF(r.refNFP.CNPJouCPF) + " IE: " + Qs(r.refNFP.IE) +
                " UF: " + Qs(ConverteCodigoEmUF(r.refNFP.cUF)));
    }
    // The list can still be empty here if no entry carried a recognised reference; then no
    // separator is left behind.
    if (!lista.isEmpty()) {
        lista += SeparadorDetalhamento();
    }
    return lista;
}

QString TZxNFeDANFEClass::TextoContingencia(const TNFe& nfe) const {
    switch (nfe.ide.tpEmis) {
        case teNormal:
            return {};
        case teDPEC: {
            // A missing start time or motive is replaced by a blank, so both labels keep their
            // place in the sentence. The semicolons separate the parts of the text.
            const QString inicio =
                nfe.ide.dhCont.valor != 0 ? FormataDataHora(nfe.ide.dhCont) : QStringLiteral(" ");
            const QString motivo = nfe.ide.xJust.empty() ? QStringLiteral(" ") : Qs(nfe.ide.xJust);
            return QStringLiteral(
                       "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA "
                       "RECEITA FEDERAL DO BRASIL;DATA/HORA INÍCIO: ") +
                   inicio + QStringLiteral(";MOTIVO CONTINGÊNCIA: ") + motivo + u';';
        }
        // All remaining emission types share this sentence, which carries neither start time nor
        // motive.
        default:
            return QStringLiteral(
                "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
    }
}

// Gives the tax share for the whole note: taxes of 30 on products of 200 are 15 percent under
// ptValorProdutos. A base of zero or less gives 0 instead of dividing, and the custom mode ignores
// all three arguments.
double TZxNFeDANFEClass::PercentualTributos(double valorNF, double valorProdutos,
                                            double tributos) const {
    switch (tributosPercentual_) {
        case ptValorProdutos:
            return valorProdutos > 0 ? tributos * 100 / valorProdutos : 0;
        case ptValorNF:
            return valorNF > 0 ? tributos * 100 / valorNF : 0;
        case ptPersonalizado:
            return percentualPersonalizado_;
    }
    return 0;
}

QString TZxNFeDANFEClass::TextoTributosAproximadosItem(const TNFe& nfe, int item) const {
    if (!ExibeTotalTributosItem || !IndiceValido(nfe, item)) {
        return {};
    }
    const TDetCollectionItem& d = nfe.det[static_cast<size_t>(item)];
    const double trib = d.imposto.vTotTrib.ParaDouble();
    // An item without approximate taxes gets no text at all, rather than a line showing zero.
    if (trib == 0) {
        return {};
    }
    QString r = SeparadorDetalhamento() + QStringLiteral("Val Aprox Tributos: ") + FormataBR(trib);
    double base = d.prod.vProd.ParaDouble();
    // For the note-value mode the item's base grows by its share of charges. Taxes of 22 on a
    // product of 100 with freight of 10 print as 22 * 100 / 110 = 20 percent, against 22 percent
    // on the product alone.
    if (tributosPercentual_ == ptValorNF) {
        base += (d.prod.vFrete + d.prod.vSeg + d.prod.vOutro + d.imposto.ICMS.vICMSST +
                 d.imposto.IPI.vIPI)
                    .ParaDouble();
    }
    // Without a base the amount is still printed, only without the percentage.
    if (base != 0) {
        r += QStringLiteral(" (") + FormataBR(trib * 100 / base) + QStringLiteral("%)");
    }
    return r;
}

std::string TZxNFeDANFEClass::DadosContingenciaDe(const TNFe& nfe) const {
    // A generator set on the component replaces the standard string entirely; the free function
    // below serves otherwise.
    return GeraDadosContingencia ? GeraDadosContingencia(nfe) : DadosContingencia(nfe);
}

// Builds a fixed-width digit string, so order and widths matter: state 2, emission type 1,
// recipient 14, total 14, ICMS flag, ST flag, day 2 and a check digit, 36 in all. The check digit
// covers everything before it and therefore comes last.
std::string DadosContingencia(const TNFe& nfe) {
    std::string d = NumeroComZeros(nfe.ide.cUF, 2);
    d += TipoEmissaoParaTexto(nfe.ide.tpEmis);
    std::string doc = SoDigitos(nfe.dest.CNPJouCPF);
    // A foreign or unidentified recipient is represented by 14 zeros.
    if (!nfe.dest.idEstrangeiro.empty() || doc.empty()) {
        doc.clear();
    }
    // Pads on the left, so an 11-digit CPF gets three zeros. Capping the size at 14 keeps the
    // unsigned subtraction from wrapping round on a longer number.
    d += std::string(14 - std::min<size_t>(14, doc.size()), '0') + doc.substr(0, 14);
    // Rounding is needed because the product is binary: 0.29 * 100 falls just under 29 and
    // truncation would lose a cent. A total of 1234.56 becomes 00000000123456.
    const long long centavos = std::llround(nfe.total.ICMSTot.vNF.ParaDouble() * 100);
    d += NumeroComZeros(centavos, 14);
    d += nfe.total.ICMSTot.vICMS > Currency(0) ? '1' : '2';
    d += nfe.total.ICMSTot.vST > Currency(0) ? '1' : '2';
    d += NumeroComZeros(DecodificaDataHora(nfe.ide.dhEmi).dia, 2);
    d += std::to_string(Modulo11(d));
    return d;
}

// --- TZxNFeDANFeRL ---

void TZxNFeDANFeRL::DefineExibeEAN(bool valor) {
    // The portrait layout never shows the EAN column, so a request to turn it on is dropped, not
    // remembered.
    exibeEAN_ = tipo_ == tiRetrato ? false : valor;
}

void TZxNFeDANFeRL::DefineTipoDANFE(TdfeTipoImpressao valor) {
    TZxNFeDANFEClass::DefineTipoDANFE(valor);
    // Keeps the same rule when the layout changes after the EAN setting. Moving on to another
    // layout does not restore the setting, so it has to be given again.
    if (valor == tiRetrato) {
        exibeEAN_ = false;
    }
}

// The result is never empty: one given note stands alone, otherwise the loaded ones are used, and
// having none is an error. ImprimirDANFE relies on this for its last group.
std::vector<const TNFe*> TZxNFeDANFeRL::Lista(const TNFe* nfe) const {
    if (nfe != nullptr) {
        return {nfe};
    }
    std::vector<const TNFe*> notas = NotasCarregadas();
    if (notas.empty()) {
        throw EZxDFeException("Nenhuma NF-e carregada para imprimir");
    }
    return notas;
}

namespace {

// An NFC-e prints as the consumer receipt whatever layout the component is set to: the A4
// forms have no place for its consultation QR code.
TfrlDANFeRL::Fabrica FormularioPara(TdfeTipoImpressao tipo, const TNFe& nfe) {
    // The choice depends on the note as well as on the setting, so it has to be made per note.
    // With tiNFCe set, notes of other models print as receipts too.
    if (tipo == tiNFCe || nfe.ide.mod == 65) {
        return CriaDANFeNFCe;
    }
    switch (tipo) {
        case tiPaisagem:
            return CriaDANFePaisagem;
        case tiSimplificado:
            return CriaDANFeSimplificado;
        default:
            return CriaDANFeRetrato;
    }
}

QString DigitosDoId(const std::string& id) {
    return Qs(SoDigitos(id));
}

}  // namespace

void TZxNFeDANFeRL::ImprimirDANFE(const TNFe* nfe) {
    const std::vector<const TNFe*> notas = Lista(nfe);
    // One job per form kind keeps a mixed list (NF-e and NFC-e) printable.
    std::vector<const TNFe*> grupo;
    TfrlDANFeRL::Fabrica atual = nullptr;
    for (const TNFe* n : notas) {
        const TfrlDANFeRL::Fabrica f = FormularioPara(tipo_, *n);
        // Only neighbouring notes of the same form share a job, which keeps the list order: NF-e,
        // NF-e, NFC-e, NF-e make three jobs. On the first pass the group is empty, so the null
        // factory is not used.
        if (f != atual && !grupo.empty()) {
            TfrlDANFeRL::ImprimeLote(atual, *this, grupo);
            grupo.clear();
        }
        atual = f;
        grupo.push_back(n);
    }
    // The loop prints a group only when the form changes, so the last one is still waiting here.
    TfrlDANFeRL::ImprimeLote(atual, *this, grupo);
}

void TZxNFeDANFeRL::ImprimirDANFEPDF(const TNFe* nfe) {
    // Cleared first and filled only after every file is done, so after an exception it is empty
    // even if earlier notes were already saved.
    arquivoPDF_.clear();
    QStringList arquivos;
    for (const TNFe* n : Lista(nfe)) {
        // The path and the name are joined as they are, with no slash added. The name uses just
        // the digits of the Id, without its letter prefix.
        const QString arquivo = PathPDF() + DigitosDoId(n->infNFe.Id) + QStringLiteral("-nfe.pdf");
        TfrlDANFeRL::GravaPDF(FormularioPara(tipo_, *n), *this, *n, arquivo);
        arquivos << arquivo;
    }
    arquivoPDF_ = arquivos.join(QStringLiteral("\r\n"));
}

// A note given by the caller serves every event, with no check against the event's key. Otherwise
// the loaded notes are searched by that key; unlike Lista, this raises no error when none is
// loaded.
const TNFe* TZxNFeDANFeRL::NotaDoEvento(const TEventoNFeImpresso& evento, const TNFe* dada) const {
    if (dada != nullptr) {
        return dada;
    }
    return DocumentoDaChave(NotasCarregadas(), evento.infEvento.chNFe, dada,
                            [](const TNFe& n) { return n.infNFe.Id; });
}

void TZxNFeDANFeRL::ImprimirEVENTO(const TNFe* nfe) {
    // With no events there is nothing to print and no error, unlike the note and voiding
    // operations.
    for (const TEventoNFeImpresso* e : Eventos) {
        ImprimeEvento(*this, *e, NotaDoEvento(*e, nfe));
    }
}

void TZxNFeDANFeRL::ImprimirEVENTOPDF(const TNFe* nfe) {
    arquivoPDF_.clear();
    QStringList arquivos;
    for (const TEventoNFeImpresso* e : Eventos) {
        // Named after the event's Id, not the note's key, so several events of one note get
        // separate files.
        const QString arquivo =
            PathPDF() + DigitosDoId(e->infEvento.Id) + QStringLiteral("-procEventoNFe.pdf");
        GravaPDFEvento(*this, *e, NotaDoEvento(*e, nfe), arquivo);
        arquivos << arquivo;
    }
    arquivoPDF_ = arquivos.join(QStringLiteral("\r\n"));
}

void TZxNFeDANFeRL::ImprimirINUTILIZACAO(const TNFe* nfe) {
    if (Inutilizacao == nullptr) {
        throw EZxDFeException("Nenhuma inutilização para imprimir");
    }
    ImprimeInutilizacao(*this, *Inutilizacao, nfe);
}

void TZxNFeDANFeRL::ImprimirINUTILIZACAOPDF(const TNFe* nfe) {
    // Tested before arquivoPDF_ is cleared, so this error leaves the name of the previous PDF in
    // place, while a failure during writing leaves it empty.
    if (Inutilizacao == nullptr) {
        throw EZxDFeException("Nenhuma inutilização para imprimir");
    }
    arquivoPDF_.clear();
    const QString arquivo =
        PathPDF() + DigitosDoId(Inutilizacao->Id) + QStringLiteral("-procInutNFe.pdf");
    GravaPDFInutilizacao(*this, *Inutilizacao, nfe, arquivo);
    arquivoPDF_ = arquivo;
}

}  // namespace zx::fiscal
