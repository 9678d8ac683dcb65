#pragma once

// The reading shapes shared by the two halves of the CT-e reader; private to it.

#include <string>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/xml/leitura_alertas.h"
#include "fiscal/xml/leitura_grupos.h"

namespace zx::fiscal::cte {

struct TCTeR::Leitura : GruposDoDocumento {
    TLeitor* l;
    TCTe& n;
    AlertasDeLeitura alertas;
    double V = 0;

    std::string T(const NomeDeTag& tag) const { return l->LeTexto(tag); }
    std::string D(const NomeDeTag& tag) const { return l->LeDigitos(tag); }
    // Numbers and codes: what is no number or no known code is an alert, and the field keeps
    // its value.
    template <class N>
    void I(N& campo, const NomeDeTag& tag) const {
        alertas.Numero(campo, tag.Nome(),
                       [&](const TLeitor& x) { return static_cast<N>(x.LeInteiro(tag)); });
    }
    void M(Currency& campo, const NomeDeTag& tag) const {
        alertas.Numero(campo, tag.Nome(),
                       [&](const TLeitor& x) { return x.LeMoeda(fcDecimal4, tag); });
    }
    void R(double& campo, const NomeDeTag& tag) const {
        alertas.Numero(campo, tag.Nome(),
                       [&](const TLeitor& x) { return x.LeReal(fcDecimal10, tag); });
    }
    // A date that is no date stops the reading; one written inside CDATA or beside a comment is
    // read from its text.
    TDateTime Dt(TdfeFormatoCampo f, std::string_view tag) const {
        std::string fuso;
        return Data(f, tag, fuso);
    }
    // A date-time and the UTC offset it carries.
    TDateTime DtFuso(std::string_view tag, std::string& fuso) const {
        return Data(fcDataHora, tag, fuso);
    }
    TDateTime Data(TdfeFormatoCampo f, std::string_view tag, std::string& fuso) const {
        return alertas.LeData(f, tag, &fuso);
    }
    template <class E>
    void C(E& campo, E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        alertas.Codigo(campo, conversao, tag);
    }
    // A number the layout requires: empty or not an integer stops the read.
    int NumeroEmTexto(const NomeDeTag& tag) const;
    // HH:MM:SS, required likewise.
    TDateTime HoraEmTexto(const NomeDeTag& tag) const;
    [[noreturn]] static void ErroDeConteudo(std::string_view tag, std::string_view conteudo);
    bool Grupo(int nivel, std::string_view tag, int ocorrencia = 1);
    // Level `nivel` as last extracted: the group a repeated one is walked in.
    std::string_view Pai(int nivel) const { return l->Nivel(nivel); }
    // True when a view of the document lies inside another.
    static bool Dentro(std::string_view parte, std::string_view todo);

    void Ide();
    void Endereco(TEndereco& e);
    void Local(TLocal& e);
    void Compl();
    void Emit();
    void Partes();
    void VPrest();
    void Imp();
    void Fechamento();

    void InfCTeNorm();
    void DocumentosNoRemetente(std::string_view rem);
    void InfDoc(std::string_view infDoc);
    // The units of the document group `doc`: transport units with their cargo units, and the
    // cargo units outside every transport unit.
    template <class Transp>
    void Unidades(std::string_view doc, Transp& transp, TinfUnidCargaCollection& carga);
    void UnidadeCarga(std::string_view g, TinfUnidCargaCollectionItem& u);
    void InfNF(TInfNFCollectionItem& d);
    void InfOutros(TInfOutrosCollectionItem& d);
    void DocAnt();
    void Rodo();
    void RodoOS();
    void Aereo();
    void Aquav();
    void Ferrov();
    void Substituicao();
};

}  // namespace zx::fiscal::cte
