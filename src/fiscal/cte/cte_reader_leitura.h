#pragma once

// The reading shapes shared by the two halves of the CT-e reader; private to it.

#include <string>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_reader.h"

namespace zx::fiscal::cte {

struct TCTeR::Leitura {
    TLeitor* l;
    TCTe& n;
    double V = 0;

    std::string T(const NomeDeTag& tag) const { return l->LeTexto(tag); }
    std::string D(const NomeDeTag& tag) const { return l->LeDigitos(tag); }
    int I(const NomeDeTag& tag) const { return static_cast<int>(l->LeInteiro(tag)); }
    Currency M(const NomeDeTag& tag) const { return l->LeMoeda(fcDecimal4, tag); }
    double R(const NomeDeTag& tag) const { return l->LeReal(fcDecimal10, tag); }
    TDateTime Dt(TdfeFormatoCampo f, std::string_view tag) const {
        return l->LeCampo(f, tag).DataHora();
    }
    template <class E>
    E C(E (*conversao)(bool&, std::string_view), const NomeDeTag& tag) const {
        bool ok = false;
        return conversao(ok, T(tag));
    }
    // A number the layout requires: empty or not an integer stops the read.
    int NumeroEmTexto(const NomeDeTag& tag) const;
    // HH:MM:SS, required likewise.
    TDateTime HoraEmTexto(const NomeDeTag& tag) const;
    [[noreturn]] static void ErroDeConteudo(std::string_view tag, std::string_view conteudo);
    bool Grupo(int nivel, std::string_view tag, int ocorrencia = 1);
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
    void DocumentosNoRemetente();
    void InfDoc();
    template <class Transp>
    void Unidades(int nivel, Transp& transp, TinfUnidCargaCollection& carga);
    void UnidadeCarga(int nivel, TinfUnidCargaCollectionItem& u);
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
